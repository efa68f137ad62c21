// The train's run: over the speed limits the fastest run, the run with the
// recovery margin and the braking curves; under the profiles time against
// distance with the scheduled times; the readout of speed, time and
// lateness wherever the pointer is; and the table of legs.
const RUN = D.run || {note: 'no run in the data'};
const RC = {fast: '#c2185b', margin: '#455a64', brake: '#e53935', sched: '#000'};
const PT = {top: 34, h: 160};  // the time panel in #run
const svgR = document.getElementById('run');
const runTip = document.getElementById('runtip');
const runOk = !RUN.note;

const clock = s => { let t = Math.round(s) % 86400; if (t < 0) t += 86400; const p = n => String(n).padStart(2, '0'); return p(Math.floor(t / 3600)) + ':' + p(Math.floor(t / 60) % 60) + ':' + p(t % 60); };
const lateness = d => {
  if (Math.abs(d) < 0.5) return 'on time';
  const a = Math.round(Math.abs(d)), t = a < 60 ? a + ' s' : Math.floor(a / 60) + ' min ' + String(a % 60).padStart(2, '0') + ' s';
  return t + (d > 0 ? ' late' : ' early');
};
// The last point at or before m (points rise in position; at a wait the departure).
function before(pts, m) {
  let a = 0, b = pts.length;
  while (a < b) { const k = (a + b) >> 1; if (pts[k][0] <= m) a = k + 1; else b = k; }
  return a - 1;
}
// Speed and time of a run at m, or null outside it.
function runAt(pts, m) {
  if (!pts.length || m < pts[0][0] || m > pts[pts.length - 1][0]) return null;
  const i = Math.max(0, before(pts, m)), j = Math.min(pts.length - 1, i + 1);
  const p = pts[i], q = pts[j], f = q[0] > p[0] ? (m - p[0]) / (q[0] - p[0]) : 0;
  return {v: p[1] + f * (q[1] - p[1]), t: p[2] + f * (q[2] - p[2])};
}
function scheduledAt(m) {
  const tt = RUN.timetable;
  if (m <= tt[0][0]) return tt[0][1];
  if (m >= tt[tt.length - 1][0]) return tt[tt.length - 1][1];
  const i = before(tt, m), p = tt[i], q = tt[i + 1];
  return q[0] > p[0] ? p[1] + (q[1] - p[1]) * (m - p[0]) / (q[0] - p[0]) : q[1];
}

// A run's curve in view: per half pixel only its first, lowest, highest and last point.
function curve(pts, k, Y) {
  if (!pts.length) return '';
  const i0 = Math.max(0, before(pts, v0)), i1 = Math.min(pts.length - 1, before(pts, v1) + 1);
  let d = '', col = null, c = null;
  const flush = () => { if (c) for (const p of c) d += (d ? ' L' : 'M') + p[0].toFixed(1) + ' ' + p[1].toFixed(1); };
  for (let i = i0; i <= i1; i++) {
    const x = X(pts[i][0]), y = Y(pts[i][k]), cc = Math.round(x * 2);
    if (cc !== col) { flush(); col = cc; c = [[x, y]]; continue; }
    if (c.length < 4) { c.push([x, y]); continue; }
    const last = c[3];
    c[3] = [x, y];
    if (last[1] < Math.min(c[1][1], c[2][1])) { if (c[1][1] < c[2][1]) c[1] = last; else c[2] = last; }
    else if (last[1] > Math.max(c[1][1], c[2][1])) { if (c[1][1] > c[2][1]) c[1] = last; else c[2] = last; }
  }
  flush();
  return d;
}

// Over the speed limits, in the speed panel's group g on its scale Y.
function drawRunSpeed(g, Y) {
  if (!runOk) return;
  let d = '';
  for (const [a, va, b, vb] of RUN.braking) {
    if (b < v0 || a > v1) continue;
    const dec = (va * va - vb * vb) / (2 * (b - a)), n = Math.max(1, Math.min(12, Math.round(X(b) - X(a))));
    for (let i = 0; i <= n; i++) {
      const m = a + (b - a) * i / n;
      d += (i ? ' L' : ' M') + X(m).toFixed(1) + ' ' + Y(Math.sqrt(vb * vb + 2 * dec * (b - m))).toFixed(1);
    }
  }
  el(g, 'path', {d, fill: 'none', stroke: RC.brake, 'stroke-width': 1, 'stroke-dasharray': '2 2', id: 'braking-curves'});
  el(g, 'path', {d: curve(RUN.with_margin, 1, Y), fill: 'none', stroke: RC.margin, 'stroke-width': 1.5, 'stroke-dasharray': '6 3', id: 'run-margin'});
  el(g, 'path', {d: curve(RUN.fastest, 1, Y), fill: 'none', stroke: RC.fast, 'stroke-width': 2, id: 'run-fastest'});
  runDots.speed = el(g, 'circle', {r: 3.5, fill: RC.fast, visibility: 'hidden', id: 'run-dot-speed'});
  runDots.Y = Y;
}
const runDots = {};

function clockStep(span) {
  for (const s of [30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 10800, 21600, 43200]) if (span / s <= 4) return s;
  return 86400 * Math.ceil(span / 86400 / 4);
}

// Time against distance, under the profiles.
function drawRunTime() {
  svgR.innerHTML = '';
  const g = el(svgR, 'g', {});
  const defs = el(g, 'defs', {});
  el(el(defs, 'clipPath', {id: 'clip-run'}), 'rect', {x: L, y: PT.top, width: PW, height: PT.h});
  el(g, 'text', {x: L + 6, y: PT.top - 8, class: 'ptitle label'}, 'Time against distance: the fastest run, the run with a recovery margin' + (runOk ? ' of ' + RUN.margin + ' %' : '') + ' and the scheduled times (hh:mm)');
  frame(g, PT.top, PT.h);
  if (!runOk) { el(g, 'text', {x: L + 8, y: PT.top + PT.h / 2, fill: '#b71c1c', class: 'label', id: 'run-note'}, 'No run drawn: ' + RUN.note); return; }
  let lo = Infinity, hi = -Infinity;
  for (const pts of [RUN.fastest, RUN.with_margin, RUN.timetable]) {
    const i0 = Math.max(0, before(pts, v0)), i1 = Math.min(pts.length - 1, before(pts, v1) + 1);
    const k = pts === RUN.timetable ? 1 : 2;
    for (let i = i0; i <= i1 && i >= 0; i++) { lo = Math.min(lo, pts[i][k]); hi = Math.max(hi, pts[i][k]); }
  }
  if (!(hi >= lo)) { lo = RUN.timetable[0][1]; hi = lo + 60; }
  // Room around the points, so that none stands on the frame.
  const pad = Math.max(30, (hi - lo) * 0.08); lo -= pad; hi += pad;
  const st = clockStep(hi - lo); lo = Math.floor(lo / st) * st; hi = Math.ceil(hi / st) * st;
  const Y = t => PT.top + PT.h - (t - lo) / (hi - lo) * PT.h;
  for (let t = lo; t <= hi + 1e-6; t += st) {
    el(g, 'line', {x1: L, x2: L + PW, y1: Y(t), y2: Y(t), stroke: '#e4e4e4'});
    el(g, 'text', {x: L - 6, y: Y(t) + 4, 'text-anchor': 'end', class: 'axis label'}, st < 60 ? clock(t) : clock(t).slice(0, 5));
  }
  const cg = el(g, 'g', {'clip-path': 'url(#clip-run)'});
  el(cg, 'path', {d: curve(RUN.timetable, 1, Y), fill: 'none', stroke: RC.sched, 'stroke-width': 1, 'stroke-dasharray': '3 3', id: 'timetable'});
  el(cg, 'path', {d: curve(RUN.with_margin, 2, Y), fill: 'none', stroke: RC.margin, 'stroke-width': 1.5, 'stroke-dasharray': '6 3', id: 'time-margin'});
  el(cg, 'path', {d: curve(RUN.fastest, 2, Y), fill: 'none', stroke: RC.fast, 'stroke-width': 2, id: 'time-fastest'});
  RUN.timetable.forEach(([m, t, name], i) => {
    if (m < v0 || m > v1) return;
    const last = i === RUN.timetable.length - 1;
    el(cg, 'circle', {cx: X(m), cy: Y(t), r: 4, fill: RC.sched, class: 'scheduled', 'data-tip': name + ' at km ' + km(m) + ': scheduled ' + clock(t) + (last ? ' (arrival)' : ' (departure)')});
  });
  el(g, 'text', {x: L + 8, y: PT.top + 16, class: 'label', fill: '#333'}, RUN.stock);
  el(g, 'text', {x: L + 8, y: PT.top + 30, class: 'label', fill: '#333'}, RUN.times);
  const ks = niceStep((v1 - v0) / 1000, 12);
  for (let k = Math.ceil(v0 / 1000 / ks - 1e-9) * ks; k * 1000 <= v1 + 1e-6; k += ks) {
    const x = X(k * 1000);
    el(g, 'line', {x1: x, x2: x, y1: PT.top + PT.h, y2: PT.top + PT.h + 5, stroke: '#888'});
    el(g, 'text', {x, y: PT.top + PT.h + 17, 'text-anchor': 'middle', class: 'axis label'}, String(Math.round(k * 1000) / 1000));
  }
  el(g, 'text', {x: L + PW, y: PT.top + PT.h + 32, 'text-anchor': 'end', class: 'axis label'}, 'km');
  runDots.time = el(g, 'circle', {r: 3.5, fill: RC.fast, visibility: 'hidden', id: 'run-dot-time'});
  runDots.line = el(g, 'line', {y1: PT.top, y2: PT.top + PT.h, stroke: '#ffb300', 'stroke-width': 1.5, visibility: 'hidden', id: 'run-cursor', 'pointer-events': 'none'});
  runDots.T = Y;
}

// What the run does at m, for the readout.
function runText(m) {
  const head = 'km ' + (m / 1000).toFixed(3);
  if (!runOk) return head + '\nno run: ' + RUN.note;
  const f = runAt(RUN.fastest, m), g = runAt(RUN.with_margin, m);
  if (!f || !g) return head + ': outside the run (km ' + km(RUN.fastest[0][0]) + ' to km ' + km(RUN.fastest[RUN.fastest.length - 1][0]) + ')';
  const s = scheduledAt(m);
  const row = (t, r) => t + ': ' + r.v.toFixed(0) + ' km/h at ' + clock(r.t) + ', ' + lateness(r.t - s);
  return head + '\n' + row('fastest run', f) + '\n' + row('with the ' + RUN.margin + ' % margin', g) + '\ntimetable: ' + clock(s);
}
function runHover(ev, m) {
  runTip.textContent = runText(m);
  runTip.style.display = 'block';
  const w = runTip.offsetWidth, h = runTip.offsetHeight;
  runTip.style.left = Math.max(4, ev.clientX - w - 14) + 'px';
  runTip.style.top = Math.max(4, ev.clientY - h - 14) + 'px';
  const f = runOk && runAt(RUN.fastest, m), x = X(m);
  for (const [dot, Y, k] of [[runDots.speed, runDots.Y, 'v'], [runDots.time, runDots.T, 't']]) {
    if (!dot) continue;
    dot.setAttribute('visibility', f ? 'visible' : 'hidden');
    if (f) { dot.setAttribute('cx', x); dot.setAttribute('cy', Y(f[k])); }
  }
  if (runDots.line) { runDots.line.setAttribute('x1', x); runDots.line.setAttribute('x2', x); runDots.line.setAttribute('visibility', 'visible'); }
}
function runLeave() { runTip.style.display = 'none'; }
svgR.addEventListener('mousemove', ev => { const x = svgX(ev); if (x >= L && x <= L + PW) runHover(ev, M(x)); else runLeave(); });
svgR.addEventListener('mouseleave', runLeave);
svgP.addEventListener('mouseleave', runLeave);

// The table of legs, the rows run prints.
function drawLegs() {
  const s = document.getElementById('legs');
  const p = (t, id) => { const e = document.createElement('p'); e.textContent = t; if (id) e.id = id; s.appendChild(e); };
  if (!runOk) { p('No run: ' + RUN.note, 'legs-note'); return; }
  p(RUN.stock, 'legs-stock');
  p(RUN.stations);
  const t = document.createElement('table'), hr = t.createTHead().insertRow(), b = t.createTBody();
  for (const h of ['from', 'to', 'distance m', 'scheduled s', 'minimum s', 'margin s', 'margin %', 'verdict', 'braking grade']) { const th = document.createElement('th'); th.textContent = h; hr.appendChild(th); }
  RUN.legs.forEach((r, i) => {
    const tr = b.insertRow(), whole = i === RUN.legs.length - 1;
    if (whole) tr.className = 'whole';
    r.forEach((c, k) => { const td = tr.insertCell(); td.textContent = whole && k === 0 ? 'whole run: ' + c : c; if (k === 7) td.className = 'verdict-' + c.replace(/ /g, '-'); });
  });
  s.appendChild(t);
  p(RUN.times, 'legs-times');
}
