// A route pack's services: the timetable graph (time against distance, one
// line per service, its fastest run with its scheduled stops as points), the
// table of services, and the conflicts, two services whose blocking times
// overlap on one section, ringed on the graph and listed under it in the
// report's words (the first ones: the page says how many more it leaves out).
const PACK = D.pack;
const PK = {top: 40, h: 330};  // the graph in #timegraph
const PC = ['#1f77b4', '#d62728', '#2ca02c', '#9467bd', '#ff7f0e', '#17becf', '#8c564b', '#e377c2', '#7f7f7f', '#bcbd22'];
const duration = s => { const a = Math.round(Math.abs(s)); return Math.floor(a / 3600) + ':' + String(Math.floor(a / 60) % 60).padStart(2, '0') + ':' + String(a % 60).padStart(2, '0'); };


// The times and the stretch of line the services cover, with room around.
function packRange() {
  let lo = Infinity, hi = -Infinity, near = Infinity, far = -Infinity;
  for (const s of PACK.services) {
    for (const pts of [s.run, s.stops]) {
      for (const [m, t] of pts) { lo = Math.min(lo, t); hi = Math.max(hi, t); near = Math.min(near, m); far = Math.max(far, m); }
    }
  }
  if (!(hi >= lo)) { lo = 0; hi = 3600; near = 0; far = D.line; }
  const pad = Math.max(60, (hi - lo) * 0.05); lo -= pad; hi += pad;
  const room = Math.max(500, (far - near) * 0.03); near = Math.max(0, near - room); far += room;
  const st = clockStep(hi - lo);
  return {lo: Math.floor(lo / st) * st, hi: Math.ceil(hi / st) * st, st, near, far};
}

function drawPackGraph() {
  const svg = document.getElementById('timegraph');
  svg.innerHTML = '';
  const g = el(svg, 'g', {});
  el(g, 'text', {x: L + 6, y: PK.top - 12, class: 'ptitle', id: 'timegraph-title'}, 'Timetable graph: ' + PACK.services.length + (PACK.services.length === 1 ? ' service, its' : ' services, each one\'s') + ' fastest run and its scheduled stops (hh:mm)');
  frame(g, PK.top, PK.h);
  const r = packRange();
  const XT = m => L + (m - r.near) / (r.far - r.near) * PW, Y = t => PK.top + PK.h - (t - r.lo) / (r.hi - r.lo) * PK.h;
  for (let t = r.lo; t <= r.hi + 1e-6; t += r.st) {
    el(g, 'line', {x1: L, x2: L + PW, y1: Y(t), y2: Y(t), stroke: '#e4e4e4'});
    el(g, 'text', {x: L - 6, y: Y(t) + 4, 'text-anchor': 'end', class: 'axis'}, r.st < 60 ? clock(t) : clock(t).slice(0, 5));
  }
  const ks = niceStep((r.far - r.near) / 1000, 12);
  for (let k = Math.ceil(r.near / 1000 / ks - 1e-9) * ks; k * 1000 <= r.far + 1e-6; k += ks) {
    el(g, 'line', {x1: XT(k * 1000), x2: XT(k * 1000), y1: PK.top + PK.h, y2: PK.top + PK.h + 5, stroke: '#888'});
    el(g, 'text', {x: XT(k * 1000), y: PK.top + PK.h + 17, 'text-anchor': 'middle', class: 'axis'}, String(Math.round(k * 1000) / 1000));
  }
  el(g, 'text', {x: L + PW, y: PK.top + PK.h + 32, 'text-anchor': 'end', class: 'axis'}, 'km');
  for (const [, , m, t, words] of PACK.conflicts) {
    el(g, 'circle', {cx: XT(m), cy: Y(t), r: 10, fill: 'transparent', stroke: '#b71c1c', 'stroke-width': 2.5, class: 'conflict', 'data-tip': words});
  }
  PACK.services.forEach((s, i) => {
    const col = PC[i % PC.length], pts = s.run.length ? s.run : s.stops;
    const d = pts.map(([m, t], k) => (k ? 'L' : 'M') + XT(m).toFixed(1) + ' ' + Y(t).toFixed(1)).join('');
    el(g, 'path', {d, fill: 'none', stroke: col, 'stroke-width': 2, class: 'service-line', 'data-service': s.n, 'data-tip': 'service ' + s.n + (s.stock ? ', ' + s.stock : '') + (s.note ? ': ' + s.note : '')});
    s.stops.forEach(([m, t, name]) => {
      el(g, 'circle', {cx: XT(m), cy: Y(t), r: 4, fill: col, class: 'stop', 'data-service': s.n, 'data-tip': 'service ' + s.n + ': ' + name + ' at km ' + km(m) + ', ' + clock(t)});
    });
  });
}

function drawPackTables() {
  const sec = document.getElementById('services');
  const tab = document.createElement('table');
  const riga = (cells, th) => { const tr = tab.insertRow(); for (const c of cells) { const x = document.createElement(th ? 'th' : 'td'); x.textContent = c; tr.appendChild(x); } };
  riga(['service', 'rolling stock', 'stations', 'first', 'last', 'running time', 'fastest run'], true);
  for (const s of PACK.services) {
    const a = s.stops[0], b = s.stops[s.stops.length - 1];
    riga([s.n, s.stock || s.note, String(s.stops.length), a ? clock(a[1]) : '-', b ? clock(b[1]) : '-',
      a ? duration(b[1] - a[1]) : '-', s.fastest === null ? '-' : duration(s.fastest)]);
  }
  sec.appendChild(tab);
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
  drawPackGraph();
  drawPackTables();
}
