// A route pack's services: the timetable graph (distance across, with the
// stations as grid lines and their names, each station one point of the
// axis; time down, fitted to the services),
// one line per service in both directions, its fastest run labelled with its
// number, its dwells as vertical strokes and its passing times as ticks, its
// blocking-time stairs on request; the conflicts, two services whose
// blocking times overlap on one section, ringed on the graph and listed under
// it in the report's words (the first ones: the page says how many more it
// leaves out); the table of services with their colours. The wheel zooms
// around the pointer, a drag pans, a double-click or "show all" goes back.
const PACK = D.pack;
const PK = {top: 62, h: 440, lanes: [14, 28, 42]};  // the frame in #timegraph, the station names' lanes under it
const PKH = PK.top + PK.h + 56;
const PC = ['#1f77b4', '#d62728', '#2ca02c', '#9467bd', '#ff7f0e', '#17becf', '#8c564b', '#e377c2', '#7f7f7f', '#bcbd22'];
const colourOf = i => PC[i % PC.length];
const duration = s => { const a = Math.round(Math.abs(s)); return Math.floor(a / 3600) + ':' + String(Math.floor(a / 60) % 60).padStart(2, '0') + ':' + String(a % 60).padStart(2, '0'); };
const MIN_T = 120, MIN_M = 500;  // the closest zoom: two minutes, half a kilometre

// Boxes taken, bucketed on a grid, so that a crowded graph stays linear.
class Taken2 {
  constructor() { this.b = new Map(); }
  *keys(r) {
    for (let i = Math.floor(r[0] / 64); i <= Math.floor(r[2] / 64); i++)
      for (let j = Math.floor(r[1] / 32); j <= Math.floor(r[3] / 32); j++) yield i * 4096 + j;
  }
  free(r) {
    for (const k of this.keys(r)) for (const q of this.b.get(k) || [])
      if (r[0] < q[2] && q[0] < r[2] && r[1] < q[3] && q[1] < r[3]) return false;
    return true;
  }
  take(r) { for (const k of this.keys(r)) { if (!this.b.has(k)) this.b.set(k, []); this.b.get(k).push(r); } }
}

// A text whose box is taken when it is free; false when it is not.
function textIfFree(g, taken, x, y, t, size, anchor, attrs) {
  const w = width(t, size), x0 = anchor === 'end' ? x - w : anchor === 'middle' ? x - w / 2 : x;
  const box = [x0 - 1, y - size * 0.9 - 1, x0 + w + 1, y + size * 0.3 + 1];
  if (!taken.free(box)) return false;
  taken.take(box);
  el(g, 'text', Object.assign({x: x0, y}, attrs), t);
  return true;
}

// The line's stations on the forward axis: those of the service whose line
// is drawn, then any other service's stops, by name; one name at a place.
function packStations() {
  const flip = PACK.line_dir < 0, byName = new Map();
  for (const f of feats) {
    const name = f.k === 'station' && f.t.replace(/ \d\d:\d\d:\d\d$/, '');  // its label ends with its time
    if (name && !byName.has(name)) byName.set(name, flip ? D.line - f.m : f.m);
  }
  for (const s of PACK.services) for (const [m, , name] of s.stops) if (!byName.has(name)) byName.set(name, m);
  const all = [...byName].map(([name, m]) => ({name, m})).sort((a, b) => a.m - b.m), out = [];
  for (const s of all) if (!out.length || s.m - out[out.length - 1].m > 100) out.push(s);
  return out;
}

// The graph's distance axis: a station is one point on it, as planners draw
// it, so the stretch where the services stop at it (each direction at its
// own end of the zone) is drawn at the station's metre, and the stretch as
// long again on either side is stretched to meet it. Both directions' dwells
// then stand on the station's grid line, and a crossing meets there.
function packAxis(stations) {
  const r = stations.map(() => 0), at = new Map(stations.map((st, k) => [st.name, k]));
  for (const s of PACK.services) {
    for (const [m, , name] of s.stops) {
      const k = at.get(name);
      if (k !== undefined) r[k] = Math.max(r[k], Math.abs(m - stations[k].m));
    }
  }
  const zones = [];  // [station metre, half of the stretch drawn at it], by metre
  stations.forEach((st, k) => {
    const gap = Math.min(k ? st.m - stations[k - 1].m : Infinity, k + 1 < stations.length ? stations[k + 1].m - st.m : Infinity);
    const h = Math.min(r[k], gap / 4);
    if (h > 0) zones.push([st.m, h]);
  });
  return m => {
    let a = 0, b = zones.length;
    while (a < b) { const c = (a + b) >> 1; if (zones[c][0] + 2 * zones[c][1] < m) a = c + 1; else b = c; }
    if (a === zones.length) return m;
    const [c, h] = zones[a], d = m - c;
    if (d <= -2 * h || d >= 2 * h) return m;
    return Math.abs(d) <= h ? c : c + Math.sign(d) * 2 * (Math.abs(d) - h);
  };
}

// The time at metre m of a run whose positions all rise or all fall, or null
// outside it.
function timeAt(run, m, dir) {
  const n = run.length;
  if (n < 2) return null;
  const pos = k => dir * run[k][0];
  const v = dir * m;
  if (v < pos(0) || v > pos(n - 1)) return null;
  let a = 0, b = n - 1;
  while (b - a > 1) { const c = (a + b) >> 1; if (pos(c) <= v) a = c; else b = c; }
  const d = pos(b) - pos(a);
  return d > 0 ? run[a][1] + (run[b][1] - run[a][1]) * (v - pos(a)) / d : run[a][1];
}

// Per service, read once: its legs (index ranges of the run between dwells),
// its dwells [m, arrival, departure, name] and its passing times [m, t, name].
function packShapes(stations) {
  return PACK.services.map(s => {
    // A service without a run is drawn, and labelled, by its scheduled stops.
    const run = s.run.length >= 2 ? s.run : s.stops, dir = s.dir < 0 ? -1 : 1, legs = [], dwells = [], passes = [];
    const nameAt = m => { let best = null; for (const [sm, , n] of s.stops) if (Math.abs(sm - m) < 500 && (!best || Math.abs(sm - m) < best[0])) best = [Math.abs(sm - m), n]; return best ? best[1] : 'km ' + km(m); };
    let a = 0;
    for (let k = 1; k < run.length; k++) {
      if (Math.abs(run[k][0] - run[k - 1][0]) >= 0.5) continue;
      if (k - 1 > a) legs.push([a, k - 1]);
      if (run[k][1] > run[k - 1][1]) dwells.push([run[k][0], run[k - 1][1], run[k][1], nameAt(run[k][0])]);
      a = k;
    }
    if (run.length - 1 > a) legs.push([a, run.length - 1]);
    const stopped = new Set(s.stops.map(p => p[2]));
    for (const st of s.run.length >= 2 ? stations : []) {
      if (stopped.has(st.name) || s.stops.some(p => Math.abs(p[0] - st.m) < 100)) continue;
      const t = timeAt(run, st.m, dir);
      if (t !== null) passes.push([st.m, t, st.name]);
    }
    return {dir, run, legs, dwells, passes};
  });
}

// The times and the stretch of line the services cover, with a small margin.
function packRange(stations) {
  let lo = Infinity, hi = -Infinity, near = Infinity, far = -Infinity;
  for (const s of PACK.services) {
    for (const pts of [s.run, s.stops]) {
      for (const [m, t] of pts) { lo = Math.min(lo, t); hi = Math.max(hi, t); near = Math.min(near, m); far = Math.max(far, m); }
    }
  }
  if (!(hi >= lo)) { lo = 0; hi = 3600; near = 0; far = D.line; }
  for (const st of stations) { near = Math.min(near, st.m); far = Math.max(far, st.m); }
  const pad = Math.max(60, (hi - lo) * 0.03), room = Math.max(200, (far - near) * 0.02);
  return {t0: lo - pad, t1: hi + pad, m0: near - room, m1: far + room};
}

const PG = {};  // the graph's state: its stations, shapes, full range and view

function clampPack(v) {
  const f = PG.full;
  const dt = Math.min(Math.max(v.t1 - v.t0, MIN_T), f.t1 - f.t0), dm = Math.min(Math.max(v.m1 - v.m0, MIN_M), f.m1 - f.m0);
  let t0 = Math.min(Math.max(v.t0, f.t0), f.t1 - dt), m0 = Math.min(Math.max(v.m0, f.m0), f.m1 - dm);
  if (v.t1 - v.t0 < MIN_T) t0 = Math.min(Math.max((v.t0 + v.t1 - dt) / 2, f.t0), f.t1 - dt);
  if (v.m1 - v.m0 < MIN_M) m0 = Math.min(Math.max((v.m0 + v.m1 - dm) / 2, f.m0), f.m1 - dm);
  return {t0, t1: t0 + dt, m0, m1: m0 + dm};
}

// The axes: km across the top, the stations' grid lines with their names
// under the frame (in lanes, a name with no room left to its line's tip),
// the clock down the left.
function drawPackAxes(g, v, XT, Y, taken) {
  const ks = niceStep((v.m1 - v.m0) / 1000, 10);
  for (let k = Math.ceil(v.m0 / 1000 / ks - 1e-9) * ks; k * 1000 <= v.m1 + 1e-6; k += ks) {
    const x = XT(k * 1000);
    el(g, 'line', {x1: x, x2: x, y1: PK.top - 4, y2: PK.top, stroke: '#888'});
    textIfFree(g, taken, x, PK.top - 8, String(Math.round(k * 1000) / 1000), 11, 'middle', {class: 'axis km'});
  }
  textIfFree(g, taken, L + PW, PK.top - 22, 'km', 11, 'end', {class: 'axis'});
  const st = clockStep((v.t1 - v.t0) / 2);
  for (let t = Math.ceil(v.t0 / st) * st; t <= v.t1 + 1e-6; t += st) {
    el(g, 'line', {x1: L, x2: L + PW, y1: Y(t), y2: Y(t), stroke: '#e4e4e4'});
    textIfFree(g, taken, L - 6, Y(t) + 4, st < 60 ? clock(t) : clock(t).slice(0, 5), 11, 'end', {class: 'axis time'});
  }
  for (const s of PG.stations) {
    if (s.m < v.m0 || s.m > v.m1) continue;
    const x = XT(s.m), tp = s.name + ' at km ' + km(s.m);
    el(g, 'line', {x1: x, x2: x, y1: PK.top, y2: PK.top + PK.h, stroke: '#b0bec5', 'stroke-width': 1, class: 'station-grid', 'data-tip': tp});
    for (const dy of PK.lanes) {
      if (textIfFree(g, taken, Math.min(Math.max(x, L + width(s.name, 10) / 2), L + PW - width(s.name, 10) / 2), PK.top + PK.h + dy, s.name, 10, 'middle', {class: 'station-name', fill: C.station, 'data-tip': tp})) break;
    }
  }
}

// A service's label at the middle of one of its legs in view, the middle
// leg first, then its neighbours; on either side of the line, never over
// another text.
function labelService(g, s, i, shape, XT, Y, taken) {
  const t = s.n, w = width(t, 11), h = 13, run = shape.run, n = shape.legs.length;
  const order = [];
  for (let k = 0; k < n; k++) order.push(Math.floor(n / 2) + (k % 2 ? (k + 1) / 2 : -k / 2));
  for (const li of order) {
    if (li < 0 || li >= n) continue;
    const [a, b] = shape.legs[li];
    for (const f of [0.5, 0.3, 0.7, 0.15, 0.85]) {
      const tm = run[a][1] + (run[b][1] - run[a][1]) * f;
      let k = a;
      while (k < b - 1 && run[k + 1][1] < tm) k++;
      const dt = run[k + 1][1] - run[k][1], m = dt > 0 ? run[k][0] + (run[k + 1][0] - run[k][0]) * (tm - run[k][1]) / dt : run[k][0];
      const x = XT(m), y = Y(tm);
      if (x < L || x > L + PW || y < PK.top || y > PK.top + PK.h) continue;
      for (const x0 of [x + 5, x - 5 - w]) {
        const box = [x0 - 1, y - h / 2 - 1, x0 + w + 1, y + h / 2 + 1];
        if (box[0] < L + 1 || box[2] > L + PW - 1 || box[1] < PK.top + 1 || box[3] > PK.top + PK.h - 1 || !taken.free(box)) continue;
        taken.take(box);
        el(g, 'text', {x: x0, y: y + 4, fill: colourOf(i), class: 'service-label', 'data-service': s.n, 'data-tip': 'service ' + s.n}, t);
        return true;
      }
    }
  }
  return false;
}

function drawPackService(g, s, i, shape, XT, Y) {
  const col = colourOf(i), pts = s.run.length ? s.run : s.stops;
  const d = pts.map(([m, t], k) => (k ? 'L' : 'M') + XT(m).toFixed(1) + ' ' + Y(t).toFixed(1)).join('');
  const dirWord = shape.dir < 0 ? 'return' : 'forward';
  el(g, 'path', {d, fill: 'none', stroke: col, 'stroke-width': 2, class: 'service-line', 'data-service': s.n, 'data-dir': dirWord, 'data-tip': 'service ' + s.n + ' (' + dirWord + ')' + (s.stock ? ', ' + s.stock : '') + (s.note ? ': ' + s.note : '')});
  for (const [m, ta, tb, name] of shape.dwells) {
    el(g, 'line', {x1: XT(m), x2: XT(m), y1: Y(ta), y2: Y(tb), stroke: col, 'stroke-width': 5, 'stroke-linecap': 'butt', class: 'dwell', 'data-service': s.n, 'data-tip': 'service ' + s.n + ': ' + name + ', arrives ' + clock(ta) + ', leaves ' + clock(tb) + ' (' + duration(tb - ta) + ')'});
  }
  for (const [m, t, name] of shape.passes) {
    el(g, 'line', {x1: XT(m) - 5, x2: XT(m) + 5, y1: Y(t), y2: Y(t), stroke: col, 'stroke-width': 2, class: 'pass', 'data-service': s.n, 'data-tip': 'service ' + s.n + ' passes ' + name + ' at ' + clock(t)});
  }
  for (const [m, t, name] of s.stops) {
    el(g, 'circle', {cx: XT(m), cy: Y(t), r: 3.5, fill: '#fff', stroke: col, 'stroke-width': 1.5, class: 'stop', 'data-service': s.n, 'data-tip': 'service ' + s.n + ': ' + name + ' at km ' + km(m) + ', ' + clock(t)});
  }
}

function drawPackGraph() {
  const svg = document.getElementById('timegraph'), v = PG.view, taken = new Taken2();
  svg.innerHTML = '';
  svg.setAttribute('viewBox', '0 0 ' + W + ' ' + PKH);
  const g = el(svg, 'g', {});
  const n = PACK.services.length;
  textIfFree(g, taken, L + 6, 18, 'Timetable graph: ' + n + (n === 1 ? ' service, its' : ' services, each one\'s') + ' fastest run with its dwells and passing times' + (PG.stairs ? ' and blocking times' : '') + ' (hh:mm)', 12, 'start', {class: 'ptitle', id: 'timegraph-title'});
  const XT = m => L + (PG.axis(m) - v.m0) / (v.m1 - v.m0) * PW, Y = t => PK.top + (t - v.t0) / (v.t1 - v.t0) * PK.h;
  el(g, 'rect', {x: L, y: PK.top, width: PW, height: PK.h, fill: '#fff', stroke: '#bbb', id: 'timegraph-frame'});
  el(el(el(g, 'defs', {}), 'clipPath', {id: 'pclip'}), 'rect', {x: L, y: PK.top, width: PW, height: PK.h});
  drawPackAxes(g, v, XT, Y, taken);
  const inner = el(g, 'g', {'clip-path': 'url(#pclip)'});
  if (PG.stairs) {
    PACK.services.forEach((s, i) => {
      for (const [a, b, s0, s1] of s.blocks || []) {
        const xa = XT(Math.min(a, b)), xb = XT(Math.max(a, b));
        el(inner, 'rect', {x: xa, y: Y(s0), width: Math.max(xb - xa, 0.5), height: Math.max(Y(s1) - Y(s0), 0.5), fill: colourOf(i), 'fill-opacity': 0.16, stroke: colourOf(i), 'stroke-opacity': 0.5, 'stroke-width': 0.6, class: 'block', 'data-service': s.n, 'data-tip': 'service ' + s.n + ' holds ' + num(Math.min(a, b)) + '\u2013' + num(Math.max(a, b)) + ' m from ' + clock(s0) + ' to ' + clock(s1) + ' (its blocking time, from its run with the margin)'});
      }
    });
  }
  PACK.services.forEach((s, i) => drawPackService(inner, s, i, PG.shapes[i], XT, Y));
  for (const [, , m, t, words] of PACK.conflicts) {
    el(inner, 'circle', {cx: XT(m), cy: Y(t), r: 10, fill: 'transparent', stroke: '#b71c1c', 'stroke-width': 2.5, class: 'conflict', 'data-tip': words});
    taken.take([XT(m) - 11, Y(t) - 11, XT(m) + 11, Y(t) + 11]);
  }
  // The labels keep clear of the rings and of the stops too.
  for (const s of PACK.services) for (const [m, t] of s.stops) taken.take([XT(m) - 4, Y(t) - 4, XT(m) + 4, Y(t) + 4]);
  const lg = el(g, 'g', {});
  PACK.services.forEach((s, i) => labelService(lg, s, i, PG.shapes[i], XT, Y, taken));
}

// The view's wheel, drag and double-click, and the tools over the graph.
function packControls() {
  const svg = document.getElementById('timegraph');
  const bar = document.createElement('div');
  bar.className = 'svc pk-tools';
  const all = document.createElement('button');
  all.id = 'timegraph-all'; all.textContent = 'show all';
  const lab = document.createElement('label'), box = document.createElement('input');
  box.type = 'checkbox'; box.id = 'stairs';
  const some = PACK.services.some(s => (s.blocks || []).length);
  box.disabled = !some;
  lab.append(box, ' blocking-time stairs' + (some ? '' : ' (none: no conflicts were looked for)'));
  const help = document.createElement('span');
  help.className = 'help'; help.textContent = ' wheel zooms around the pointer, drag pans, double-click shows all';
  bar.append(all, ' ', lab, help);
  svg.parentNode.insertBefore(bar, svg);
  let pending = false;
  const redraw = () => { if (pending) return; pending = true; requestAnimationFrame(() => { pending = false; drawPackGraph(); }); };
  const reset = () => { PG.view = Object.assign({}, PG.full); drawPackGraph(); };
  all.addEventListener('click', reset);
  svg.addEventListener('dblclick', ev => { ev.preventDefault(); reset(); });
  box.addEventListener('change', () => { PG.stairs = box.checked; drawPackGraph(); });
  const at = ev => { const r = svg.getBoundingClientRect(); return [(ev.clientX - r.left) * W / r.width, (ev.clientY - r.top) * W / r.width]; };
  svg.addEventListener('wheel', ev => {
    ev.preventDefault();
    const [x, y] = at(ev), v = PG.view;
    if (x < L || x > L + PW || y < PK.top || y > PK.top + PK.h) return;
    const f = ev.deltaY > 0 ? 1.25 : 0.8;
    const m = v.m0 + (x - L) / PW * (v.m1 - v.m0), t = v.t0 + (y - PK.top) / PK.h * (v.t1 - v.t0);
    PG.view = clampPack({m0: m - (m - v.m0) * f, m1: m + (v.m1 - m) * f, t0: t - (t - v.t0) * f, t1: t + (v.t1 - t) * f});
    redraw();
  }, {passive: false});
  let drag = null;
  svg.addEventListener('mousedown', ev => { const [x, y] = at(ev); drag = {x, y, v: PG.view}; ev.preventDefault(); });
  window.addEventListener('mouseup', () => { drag = null; });
  svg.addEventListener('mousemove', ev => {
    if (!drag) return;
    const [x, y] = at(ev), v = drag.v;
    const dm = (drag.x - x) / PW * (v.m1 - v.m0), dt = (drag.y - y) / PK.h * (v.t1 - v.t0);
    PG.view = clampPack({m0: v.m0 + dm, m1: v.m1 + dm, t0: v.t0 + dt, t1: v.t1 + dt});
    redraw();
  });
}

function drawPackTables() {
  const sec = document.getElementById('services');
  const tab = document.createElement('table');
  const riga = (cells, th) => {
    const tr = tab.insertRow();
    for (const c of cells) { const x = document.createElement(th ? 'th' : 'td'); if (c instanceof Node) x.appendChild(c); else x.textContent = c; tr.appendChild(x); }
    return tr;
  };
  riga(['key', 'service', 'direction', 'rolling stock', 'stations', 'first', 'last', 'scheduled', 'running time', 'journey'], true);
  PACK.services.forEach((s, i) => {
    const a = s.stops[0], b = s.stops[s.stops.length - 1];
    const sw = document.createElement('span');
    sw.className = 'swatch'; sw.style.backgroundColor = colourOf(i); sw.title = 'service ' + s.n;
    const tr = riga([sw, s.n, s.dir < 0 ? 'return' : 'forward', s.stock || s.note, String(s.stops.length), a ? clock(a[1]) : '-', b ? clock(b[1]) : '-',
      a ? duration(b[1] - a[1]) : '-', s.running === null ? '-' : duration(s.running), s.fastest === null ? '-' : duration(s.fastest)]);
    tr.setAttribute('data-service', s.n);
    if (s.running !== null) tr.cells[8].title = s.running.toFixed(1) + ' s as run prints it: ' + duration(s.moving) + ' in motion, ' + duration(s.running - s.moving) + ' of dwells';
  });
  sec.appendChild(tab);
  const note = document.createElement('p');
  note.className = 'help';
  note.textContent = 'scheduled: first to last station by the timetable; running time: the fastest run with its dwells, as run prints it, without waiting for the timetable; journey: the fastest run from its first departure to its last arrival, waits for the timetable included';
  sec.appendChild(note);
  const cl = document.getElementById('conflicts');
  const h = document.createElement('p');
  const all = PACK.conflicts.length + PACK.conflicts_left_out;
  h.textContent = all + ' conflict' + (all === 1 ? '' : 's') + ': two services whose blocking times overlap' +
    (PACK.conflicts_left_out ? '; the first ' + PACK.conflicts.length + ' are listed and ringed, ' + PACK.conflicts_left_out + ' more are left out' : '');
  cl.appendChild(h);
  const ul = document.createElement('ul');
  for (const c of PACK.conflicts) { const li = document.createElement('li'); li.textContent = c[4]; ul.appendChild(li); }
  cl.appendChild(ul);
}

function drawPack() {
  if (!PACK) return;
  PG.stations = packStations();
  PG.axis = packAxis(PG.stations);
  PG.shapes = packShapes(PG.stations);
  PG.full = packRange(PG.stations);
  PG.view = Object.assign({}, PG.full);
  PG.stairs = false;
  packControls();
  drawPackGraph();
  drawPackTables();
}
