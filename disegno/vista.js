function yTicks(g, y0, h, lo, hi, unit, title) {
  const step = niceStep(hi - lo, 4);
  for (let v = Math.ceil(lo / step) * step; v <= hi + 1e-9; v += step) {
    const y = y0 + h - (v - lo) / (hi - lo) * h;
    el(g, 'line', {x1: L, x2: L + PW, y1: y, y2: y, stroke: '#e4e4e4'});
    el(g, 'text', {x: L - 6, y: y + 4, 'text-anchor': 'end', class: 'axis label'}, String(Math.round(v * 100) / 100));
  }
  el(g, 'text', {x: L + 6, y: y0 - 6, class: 'ptitle label'}, title + ' (' + unit + ')');
}
function niceStep(span, n) {
  const raw = span / n, p = Math.pow(10, Math.floor(Math.log10(raw)));
  for (const m of [1, 2, 5, 10]) if (m * p >= raw) return m * p;
  return 10 * p;
}
function frame(g, y, h) { el(g, 'rect', {x: L, y, width: PW, height: h, fill: 'none', stroke: '#bbb'}); }

function render() {
  svgP.innerHTML = '';
  const g = el(svgP, 'g', {});
  const taken = new Taken();
  const clipId = 'clip';
  const defs = el(g, 'defs', {});
  el(el(defs, 'clipPath', {id: clipId}), 'rect', {x: L, y: 0, width: PW, height: P.axis});
  // Elevation: per-pixel min and max of the points in view.
  const e = D.elevation, i0 = Math.max(0, Math.floor(v0 / 50)), i1 = Math.min(e.length - 1, Math.ceil(v1 / 50));
  let lo = Infinity, hi = -Infinity;
  for (let i = i0; i <= i1; i++) { lo = Math.min(lo, e[i]); hi = Math.max(hi, e[i]); }
  if (hi - lo < 20) { const c = (hi + lo) / 2; lo = c - 10; hi = c + 10; }
  const st = niceStep(hi - lo, 4); lo = Math.floor(lo / st) * st; hi = Math.ceil(hi / st) * st;
  const YE = v => P.elev[0] + P.elev[1] - (v - lo) / (hi - lo) * P.elev[1];
  yTicks(g, P.elev[0], P.elev[1], lo, hi, 'm', 'Elevation from the gradients');
  const cols = new Map();
  for (let i = i0; i <= i1; i++) {
    const x = Math.round(X(i * 50));
    const c = cols.get(x); const y = YE(e[i]);
    if (!c) cols.set(x, [y, y, y]); else { c[0] = Math.min(c[0], y); c[1] = Math.max(c[1], y); c[2] = y; }
  }
  let d = '';
  for (const [x, c] of cols) d += (d ? ' L' : 'M') + x + ' ' + c[0].toFixed(1) + (c[1] !== c[0] ? ' L' + x + ' ' + c[1].toFixed(1) : '');
  el(g, 'path', {d, fill: 'none', stroke: C.elev, 'stroke-width': 2, 'clip-path': 'url(#clip)', id: 'elevation'});
  frame(g, P.elev[0], P.elev[1]);
  // Gradients.
  const gg = el(g, 'g', {'clip-path': 'url(#clip)'});
  for (const [a, b, v] of D.gradients) {
    if (b < v0 || a > v1) continue;
    const xa = X(Math.max(a, v0)), xb = X(Math.min(b, v1));
    el(gg, 'rect', {x: xa, y: P.grad, width: Math.max(xb - xa, 0.5), height: 16, fill: v > 0 ? '#f4c7a1' : v < 0 ? '#b9d7ee' : '#eee', 'data-tip': 'gradient ' + v + ' \u2030 from ' + km(a) + ' km to ' + km(b) + ' km'});
    const t = (v > 0 ? '+' : '') + v + '\u2030';
    if (xb - xa > width(t, 10) + 4) el(gg, 'text', {x: (xa + xb) / 2, y: P.grad + 12, 'text-anchor': 'middle', class: 'label'}, t);
  }
  el(g, 'text', {x: L - 6, y: P.grad + 12, 'text-anchor': 'end', class: 'axis label'}, '\u2030');
  // Speed limit and slowdowns.
  let vmax = 0;
  for (const r of D.limits) vmax = Math.max(vmax, r[2]);
  for (const r of D.slowdowns) vmax = Math.max(vmax, r[2]);
  const sst = niceStep(vmax + 10, 4), top = Math.max(2 * sst, Math.ceil((vmax + 50) / sst) * sst);
  const YS = v => P.speed[0] + P.speed[1] - v / top * P.speed[1];
  yTicks(g, P.speed[0], P.speed[1], 0, top, 'km/h', 'Speed limit, slowdowns and their warning boards, the train\'s run and its braking curves');
  const sg = el(g, 'g', {'clip-path': 'url(#clip)'});
  const slow = [];
  for (const [a, b, v, s] of D.slowdowns) {
    if (b < v0 || a > v1) continue;
    const xa = X(Math.max(a, v0)), xb = Math.max(X(Math.min(b, v1)), xa + 3);
    const tp = 'slowdown ' + v + ' km/h from ' + km(a) + ' km to ' + km(b) + ' km\n' + s;
    el(sg, 'rect', {x: xa, y: P.speed[0], width: xb - xa, height: P.speed[1], fill: C.slowdown, 'fill-opacity': 0.28, 'data-tip': tp, class: 'feature'});
    el(sg, 'line', {x1: xa, x2: xb, y1: YS(v), y2: YS(v), stroke: C.slowdown, 'stroke-width': 2, 'stroke-dasharray': '4 2'});
    slow.push({x: (xa + xb) / 2, y: P.speed[0] + 20, t: v + ' km/h', tip: tp, plural: 'slowdowns'});
  }
  let ds = '', prevB = null;
  for (const [a, b, v] of D.limits) {
    if (b < v0 || a > v1) continue;
    const xa = X(Math.max(a, v0)), xb = X(Math.min(b, v1)), y = YS(v);
    ds += (prevB === a ? ' L' : ' M') + xa.toFixed(1) + ' ' + y.toFixed(1) + ' L' + xb.toFixed(1) + ' ' + y.toFixed(1);
    prevB = b;
    const t = v + ' km/h';
    if (xb - xa > width(t, 10) + 6) {
      const w = width(t, 10), x = (xa + xb) / 2;
      const box = [x - w / 2, y - 15, x + w / 2, y - 2];
      if (taken.free(box)) { taken.take(box); el(sg, 'text', {x: x - w / 2 + 1, y: y - 5, fill: C.limit, class: 'label'}, t); }
    }
  }
  el(sg, 'path', {d: ds, fill: 'none', stroke: C.limit, 'stroke-width': 2.5, id: 'speed-limit'});
  drawRunSpeed(sg, YS);
  frame(g, P.speed[0], P.speed[1]);
  // Stretches: mountain zones, cab signalling, progressives.
  const sy = P.str[0];
  el(g, 'text', {x: L + 6, y: sy - 6, class: 'ptitle label'}, 'Mountain zones (type), cab signalling (codes), kilometric progressives');
  for (const [t, y] of [['mountain', sy + 13], ['cab signal', sy + 33], ['progressive', sy + 53]]) el(g, 'text', {x: L - 6, y, 'text-anchor': 'end', class: 'axis label'}, t);
  const tg = el(g, 'g', {'clip-path': 'url(#clip)'});
  const band = (a, b, y, fill, tp, t, dark) => {
    if (b < v0 || a > v1) return;
    const xa = X(Math.max(a, v0)), xb = Math.max(X(Math.min(b, v1)), xa + 1);
    el(tg, 'rect', {x: xa, y, width: xb - xa, height: 16, fill, 'data-tip': tp, class: 'feature'});
    if (xb - xa > width(t, 10) + 4) el(tg, 'text', {x: (xa + xb) / 2, y: y + 12, 'text-anchor': 'middle', fill: dark ? '#fff' : '#3e2723', class: 'label'}, t);
  };
  const mcol = ['#d7ccc8', '#bcaaa4', '#a1887f', '#8d6e63', '#795548', '#6d4c41'];
  for (const [a, b, t] of D.mountains) band(a, b, sy + 2, mcol[Math.min(Math.max(t, 1), 6) - 1], 'mountain zone of type ' + t + ' from ' + km(a) + ' km to ' + km(b) + ' km', 'type ' + t, t >= 4);
  if (D.cab) band(D.cab[0], D.cab[1], sy + 22, C.cab, 'cab-signal repetition from ' + km(D.cab[0]) + ' km to ' + km(D.cab[1]) + ' km, ' + D.cab[2] + ' codes\n' + D.cab[3], 'cab signalling, ' + D.cab[2] + ' codes', true);
  const progs = [];
  for (const [slot, a, b, c, s] of D.progressives) {
    if (a < v0 || a > v1) continue;
    const named = D.progressive_names.find(p => p[0] === slot), name = named ? named[1] : String(slot);
    const x = X(a), tp = 'kilometric progressive ' + name + ' (entry ' + (80 + slot) + ') from ' + num(a) + ' m: values ' + a + ' m, ' + b + ' m, ' + c + '\n' + (named ? named[2] : s);
    el(tg, 'rect', {x: x - 1, y: sy + 42, width: 2, height: 16, fill: C.prog, 'data-tip': tp, class: 'feature'});
    taken.take([x - 1, sy + 42, x + 1, sy + 58]);
    progs.push({x, y: sy + 50, t: 'progressive ' + name, tip: tp, plural: 'progressives'});
  }
  frame(g, sy, P.str[1]);
  // Features.
  const fy = P.feat[0];
  el(g, 'text', {x: L + 6, y: fy - 6, class: 'ptitle label'}, 'Stations (departure, the last one\'s arrival), speed and text boards (side s | side d, km/h), signals, code points');
  for (const [t, k] of [['stations', 'station'], ['approach marks', 'mark'], ['boards', 'speed-board'], ['signals', 'signal'], ['code points', 'code-point']]) el(g, 'text', {x: L - 6, y: ROW[k] + 4, 'text-anchor': 'end', class: 'axis label'}, t);
  const fg = el(g, 'g', {'clip-path': 'url(#clip)'});
  drawRunOn(g, taken);
  drawZones(fg, taken);
  const lists = {station: [], 'speed-board': [], 'text-board': [], signal: [], warning: []};
  let lo_i = 0, hi_i = feats.length;
  { let a = 0, b = feats.length; while (a < b) { const m = (a + b) >> 1; if (feats[m].m < v0) a = m + 1; else b = m; } lo_i = a; }
  { let a = lo_i, b = feats.length; while (a < b) { const m = (a + b) >> 1; if (feats[m].m <= v1) a = m + 1; else b = m; } hi_i = a; }
  for (let i = lo_i; i < hi_i; i++) {
    const f = feats[i], x = X(f.m), y = ROW[f.k], tp = tipOf(f);
    const a = {'data-tip': tp, class: 'feature', 'data-k': f.k, fill: C[f.k]};
    if (f.k === 'station') { el(fg, 'path', Object.assign(a, {d: `M${x} ${y - 6} L${x - 6} ${y + 5} L${x + 6} ${y + 5} Z`})); taken.take([x - 6, y - 6, x + 6, y + 5]); }
    else if (f.k === 'speed-board') { el(fg, 'path', Object.assign(a, {d: `M${x} ${y - 5} L${x - 4.5} ${y + 4} L${x + 4.5} ${y + 4} Z`})); taken.take([x - 4.5, y - 5, x + 4.5, y + 4]); }
    else if (f.k === 'text-board') { el(fg, 'rect', Object.assign(a, {x: x - 3.5, y: y - 3.5, width: 7, height: 7, transform: `rotate(45 ${x} ${y})`})); taken.take([x - 5, y - 5, x + 5, y + 5]); }
    else if (f.k === 'signal') { el(fg, 'line', {x1: x, x2: x, y1: y + 8, y2: y - 4, stroke: C.signal, 'stroke-width': 1.5}); el(fg, 'circle', Object.assign(a, {cx: x, cy: y - 7, r: 4})); taken.take([x - 4, y - 11, x + 4, y + 8]); }
    else if (f.k === 'warning') { el(fg, 'path', Object.assign(a, {d: `M${x} ${y + 9} L${x - 5} ${y} L${x + 5} ${y} Z`})); taken.take([x - 5, y, x + 5, y + 9]); }
    else if (f.k === 'code-point') { el(fg, 'rect', Object.assign(a, {x: x - 3, y: y - 3, width: 6, height: 6, transform: `rotate(45 ${x} ${y})`})); taken.take([x - 4.5, y - 4.5, x + 4.5, y + 4.5]); }
    if (lists[f.k]) lists[f.k].push({x, y, t: f.t, tip: tp, plural: PLURAL[f.k]});
  }
  const lg = el(g, 'g', {});
  drawMarks(fg, lg, taken);
  place(lg, lists.station, [fy + 12, fy + 27], taken, C.station, L + 2, L + PW - 2);
  place(lg, slow, [P.speed[0] + 32, P.speed[0] + 46, P.speed[0] + 60], taken, '#a85d00', L + 2, L + PW - 2);
  place(lg, progs, [sy + 54], taken, C.prog, L + 2, L + PW - 2);
  const boards = lists['speed-board'].concat(lists['text-board']).sort((a, b) => a.x - b.x);
  place(lg, boards, [fy + 104, fy + 78, fy + 118, fy + 132], taken, C['speed-board'], L + 2, L + PW - 2);
  place(lg, lists.signal, [fy + 168], taken, C.signal, L + 2, L + PW - 2);
  frame(g, fy, P.feat[1]);
  drawCells(g, taken);
  drawCurves(g, taken);
  // The kilometre axis.
  const ks = niceStep((v1 - v0) / 1000, 12);
  for (let k = Math.ceil(v0 / 1000 / ks - 1e-9) * ks; k * 1000 <= v1 + 1e-6; k += ks) {
    const x = X(k * 1000);
    el(g, 'line', {x1: x, x2: x, y1: P.elev[0], y2: P.axis, stroke: '#e4e4e4', 'stroke-width': 0.8});
    el(g, 'text', {x, y: P.axis + 16, 'text-anchor': 'middle', class: 'axis label km'}, String(Math.round(k * 1000) / 1000));
  }
  el(g, 'line', {x1: L, x2: L + PW, y1: P.axis, y2: P.axis, stroke: '#888'});
  el(g, 'text', {x: L + PW / 2, y: P.axis + 32, 'text-anchor': 'middle', class: 'axis label', id: 'axis-title'}, 'distance from the start of the line (km)');
  cursorLine = el(g, 'line', {y1: P.elev[0], y2: P.axis, stroke: '#ffb300', 'stroke-width': 1.5, visibility: 'hidden', id: 'cursor', 'pointer-events': 'none'});
  // The stretch in view on the map.
  let dm = '';
  for (let i = 0; i < D.map.length; i++) {
    const m = D.map[i][0];
    if (m < v0 || m > v1) continue;
    const [x, y] = mapXY(m); dm += (dm ? ' L' : 'M') + x.toFixed(1) + ' ' + y.toFixed(1);
  }
  const w0 = mapXY(v0), w1 = mapXY(Math.min(v1, D.line));
  const mw = document.getElementById('map-window');
  if (mw) mw.setAttribute('d', 'M' + w0.join(' ') + (dm ? ' ' + dm.replace(/^M/, 'L') : '') + ' L' + w1.join(' '));
  where.textContent = 'km ' + km(v0) + ' to ' + km(v1) + ' of ' + km(D.total);
  drawRunTime();
}
let cursorLine = null;

function zoom(factor, at) {
  const span = Math.min(Math.max((v1 - v0) * factor, MIN_SPAN), D.total);
  const f = (at - v0) / (v1 - v0);
  v0 = at - f * span; v1 = v0 + span;
  clampView(); render();
}
function pan(dm) { v0 += dm; v1 += dm; clampView(); render(); }
function clampView() {
  const span = v1 - v0;
  if (v0 < 0) { v0 = 0; v1 = span; }
  if (v1 > D.total) { v1 = D.total; v0 = Math.max(0, D.total - span); }
}
function showAt(m, span) { v0 = m - span / 2; v1 = m + span / 2; clampView(); render(); }
function svgX(ev) { const r = svgP.getBoundingClientRect(); return (ev.clientX - r.left) * W / r.width; }

svgP.addEventListener('wheel', ev => { ev.preventDefault(); const x = svgX(ev); if (x < L || x > L + PW) return; zoom(ev.deltaY > 0 ? 1.25 : 0.8, M(x)); }, {passive: false});
let drag = null;
// A click on the row of cells lists the cell's entries.
svgP.addEventListener('click', ev => {
  const r = svgP.getBoundingClientRect(), x = svgX(ev), y = (ev.clientY - r.top) * W / r.width;
  if (x < L || x > L + PW || y < P.cells[0] || y > P.cells[0] + P.cells[1] || !document.getElementById('cells')) return;
  const c = Math.floor(M(x) / 50);
  if (c >= 0 && c * 50 < D.total) showCell(c);
});
svgP.addEventListener('mousedown', ev => { drag = {x: svgX(ev), v0, v1}; svgP.classList.add('dragging'); });
window.addEventListener('mouseup', () => { drag = null; svgP.classList.remove('dragging'); });
svgP.addEventListener('mousemove', ev => {
  const x = svgX(ev);
  if (drag) {
    const dm = (drag.x - x) / PW * (drag.v1 - drag.v0);
    if (Math.abs(drag.x - x) > 2) drag.moved = true;
    if (drag.moved) { v0 = drag.v0 + dm; v1 = drag.v1 + dm; clampView(); render(); }
  }
  if (x >= L && x <= L + PW && cursorLine) {
    const m = M(x);
    cursorLine.setAttribute('x1', x); cursorLine.setAttribute('x2', x); cursorLine.setAttribute('visibility', 'visible');
    const [mx, my] = mapXY(Math.min(m, D.line));
    mapCursor.setAttribute('cx', mx); mapCursor.setAttribute('cy', my); mapCursor.setAttribute('visibility', 'visible');
    const i = Math.min(D.elevation.length - 1, Math.max(0, Math.round(m / 50)));
    let lim = '';
    for (const [a, b, v] of D.limits) if (m >= a && m < b) { lim = ', limit ' + v + ' km/h'; break; }
    document.getElementById('readout').textContent = 'cursor at km ' + (m / 1000).toFixed(3) + ', elevation ' + D.elevation[i].toFixed(1) + ' m' + lim;
    runHover(ev, m);
  } else runLeave();
});
document.addEventListener('mouseover', ev => {
  const t = ev.target.closest && ev.target.closest('[data-tip]');
  if (!t) { tip.style.display = 'none'; return; }
  tip.textContent = t.getAttribute('data-tip'); tip.style.display = 'block';
});
document.addEventListener('mousemove', ev => {
  if (tip.style.display === 'block') { tip.style.left = Math.min(ev.clientX + 14, innerWidth - 490) + 'px'; tip.style.top = (ev.clientY + 14) + 'px'; }
});
document.addEventListener('keydown', ev => {
  if (ev.target.tagName === 'INPUT') return;
  const mid = (v0 + v1) / 2, span = v1 - v0;
  if (ev.key === '+' || ev.key === '=') zoom(0.5, mid);
  else if (ev.key === '-' || ev.key === '_') zoom(2, mid);
  else if (ev.key === 'ArrowLeft') pan(-span / 5);
  else if (ev.key === 'ArrowRight') pan(span / 5);
  else if (ev.key === 'Home' || ev.key === '0') { v0 = 0; v1 = D.total; render(); }
  else return;
  ev.preventDefault();
});
document.getElementById('search').addEventListener('keydown', ev => {
  if (ev.key !== 'Enter') return;
  const q = ev.target.value.trim(), found = document.getElementById('found');
  found.textContent = '';
  const k = Number(q.replace(',', '.').replace(/\s*km$/i, ''));
  if (q !== '' && Number.isFinite(k)) {
    if (k < 0 || k * 1000 > D.total) { found.textContent = 'km ' + q + ' is off the line (0 to ' + km(D.total) + ')'; return; }
    showAt(k * 1000, Math.min(v1 - v0, 5000)); return;
  }
  const s = feats.find(f => f.k === 'station' && f.t.toLowerCase().includes(q.toLowerCase()));
  if (!s || q === '') { found.textContent = 'no station named "' + q + '"'; return; }
  showAt(s.m, Math.min(v1 - v0, 5000));
});
document.getElementById('search').addEventListener('input', () => { document.getElementById('found').textContent = ''; });
// A pack's page is titled by its route and services, a train's by its train.
const titleOf = D.pack
  ? (D.pack.services.length === 1 ? 'service ' : 'services ') + D.pack.services.map(s => s.n).join(', ')
  : 'train ' + D.train;
document.getElementById('title').textContent = D.route + ' \u2014 ' + titleOf + ', ' + km(D.line) + ' km of line';
// The banner stands over the page's corner, so that it moves nothing; it
// can be closed.
if (D.banner) {
  const b = document.getElementById('banner');
  b.textContent = D.banner;
  const x = document.createElement('button');
  x.textContent = '\u00d7';
  x.title = 'close';
  x.setAttribute('aria-label', 'close');
  x.addEventListener('click', () => { b.style.display = 'none'; });
  b.prepend(x);
  b.style.display = 'block';
}
drawMap();
drawLegend();
drawLegs();
render();
drawPack();
document.body.setAttribute('data-ready-ms', String(Math.round(performance.now())));
document.body.setAttribute('data-ready', '1');
