// The plot and the view in a real browser: they load with no console error
// and no request outside their file, no two labels overlap by the boxes the
// browser reports (on the embedded scenario and on a 1,000,000 m line), and
// the view zooms, pans, follows the cursor, shows tooltips and searches,
// and draws the train's run with its readout and its table of legs; the view
// of a route pack draws its timetable graph, its services and their conflicts.
// Also the timings: plot and view of the long line, and the page ready.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, readdirSync, copyFileSync, existsSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const qui = dirname(fileURLToPath(import.meta.url));
const radice = resolve(qui, '..', '..');
const cli = process.env.COMPATTATORE_CLI || join(radice, 'build', 'compattatore-cli');
const genera = process.env.COMPATTATORE_GENERA || join(radice, 'build', 'compattatore-genera');
const browser = process.env.COMPATTATORE_CHROMIUM || '/usr/bin/chromium';
const argomenti = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

let cartella, contesto;
const file = { due_versi_sorgente: join(radice, 'tests', 'cli', 'pacco_due_versi') };
const tempi = {};

function esegui(args) {
  const t0 = process.hrtime.bigint();
  execFileSync(cli, args, { stdio: ['ignore', 'ignore', 'pipe'] });
  return Number(process.hrtime.bigint() - t0) / 1e9;
}

before(async () => {
  cartella = mkdtempSync(join(tmpdir(), 'vista-'));
  execFileSync(cli, ['export', join(cartella, 'emb')], { stdio: 'ignore' });
  const emb = readdirSync(join(cartella, 'emb'));
  const linea = join(cartella, 'emb', emb.find(n => n.endsWith('_linea.txt')));
  const treno = join(cartella, 'emb', emb.find(n => n.endsWith('-.txt')));
  execFileSync(genera, ['1000000', join(cartella, 'lungo'), 'Lungo', '1'], { stdio: 'ignore' });
  const llinea = join(cartella, 'lungo', 'Lungo_linea.txt'), ltreno = join(cartella, 'lungo', 'Lungo_1-.txt');
  file.emb_linea = linea;
  file.emb_treno = treno;
  for (const [nome, l, t] of [['emb', linea, treno], ['lungo', llinea, ltreno]]) {
    file[nome + '.svg'] = join(cartella, nome + '.svg');
    file[nome + '.html'] = join(cartella, nome + '.html');
    tempi['plot ' + nome] = esegui(['plot', l, t, '-o', file[nome + '.svg']]);
    tempi['view ' + nome] = esegui(['view', l, t, '-o', file[nome + '.html']]);
  }
  // The embedded line with its third progressive defined: it is ordered into
  // entry 81, the view's first, and must still be called by its name.
  const prog = join(cartella, 'prog_linea.txt');
  writeFileSync(prog, readFileSync(linea, 'latin1').replace(/progressiva chilometrica tre,[^\r\n]*/, 'progressiva chilometrica tre, 20000, 0, 0'), 'latin1');
  file['prog.html'] = join(cartella, 'prog.html');
  esegui(['view', prog, treno, '--route', 'Prog', '--train', '1', '-o', file['prog.html']]);
  // A route pack of three services over a generated line (stations at 15, 45
  // and 75 km, 08:00, 08:20 and 08:40): 102 an hour later with its own rolling
  // stock, 103 earlier but leaving the second station at 08:19, a minute
  // ahead of 101 (a conflict on each block up to the third station).
  const pacco = join(cartella, 'pacco');
  execFileSync(genera, ['100000', pacco, 'Breve', '101'], { stdio: 'ignore' });
  const t101 = readFileSync(join(pacco, 'Breve_101-.txt'), 'latin1');
  writeFileSync(join(pacco, 'Breve_102-.txt'), t101.replace(/ 8,(\d+), 0, STAZIONE/g, ' 9,$1, 0, STAZIONE'), 'latin1');
  writeFileSync(join(pacco, 'Breve_103-.txt'), t101.replace(/8,0, 0, STAZIONE 1/, '7,50, 0, STAZIONE 1').replace(/8,20, 0, STAZIONE 2/, '8,19, 0, STAZIONE 2')
    .replace(/orologio,\s+8\s+0 /, 'orologio,    7   50 '), 'latin1');
  // 104 at 10:00 stops at the first and the last station only: it passes the second.
  writeFileSync(join(pacco, 'Breve_104-.txt'), t101.replace(/ 8,(\d+), 0, STAZIONE/g, ' 10,$1, 0, STAZIONE').replace(/orologio,\s+8 /, 'orologio,    10 ')
    .replace(/stazione,[^\r\n]*STAZIONE 2\r?\n/, ''), 'latin1');
  writeFileSync(join(pacco, 'pacco.toml'), '[services."102"]\nrolling-stock = "emu"\n');
  file.pacco = pacco;
  file['pacco.html'] = join(cartella, 'pacco.html');
  esegui(['view', pacco, '-o', file['pacco.html']]);
  // The same page with a return service made by hand from 101's data: its
  // run turned round in time from 11:00, its metres falling.
  const html = readFileSync(file['pacco.html'], 'utf8');
  const dati = /(<script id="data" type="application\/json">)([\s\S]*?)(<\/script>)/;
  const d = JSON.parse(html.match(dati)[2]), s101 = d.pack.services[0], fine = s101.run[s101.run.length - 1][1];
  const indietro = t => 11 * 3600 + fine - t;
  d.pack.services.push(Object.assign({}, s101, { n: '201', dir: -1, blocks: [],
    run: s101.run.map(([m, t]) => [m, indietro(t)]).reverse(), stops: s101.stops.map(([m, t, n]) => [m, indietro(t), n]).reverse() }));
  // And one whose run could not be made: drawn and labelled by its stops.
  d.pack.services.push(Object.assign({}, s101, { n: '301', note: 'no run', stock: '', run: [], fastest: null, running: null, moving: null, blocks: [],
    stops: s101.stops.map(([m, t, n]) => [m, t + 2 * 3600 + 600, n]) }));
  file['ritorno.html'] = join(cartella, 'ritorno.html');
  writeFileSync(file['ritorno.html'], html.replace(dati, (_, a, b, c) => a + JSON.stringify(d) + c));
  // The pack of both directions of a single-track line, as written (1003
  // and 2004 cross at Ponte) and with 2004 six minutes later (a conflict
  // between Ponte and Borgo).
  const due = join(cartella, 'due_versi'), tardi = join(cartella, 'due_versi_tardi');
  for (const d of [due, tardi]) {
    mkdirSync(d);
    for (const n of readdirSync(file.due_versi_sorgente)) copyFileSync(join(file.due_versi_sorgente, n), join(d, n));
  }
  const t2004 = join(tardi, 'Lago_Rivalta_2004-.txt');
  writeFileSync(t2004, readFileSync(t2004, 'latin1').replace(/ 8,(\d\d),0, /g, (_, m) => ' 8,' + String(Number(m) + 6).padStart(2, '0') + ',0, '), 'latin1');
  file.due_versi = due;
  file.due_versi_tardi = tardi;
  for (const [nome, d] of [['due_versi', due], ['due_versi_tardi', tardi]]) {
    file[nome + '.html'] = join(cartella, nome + '.html');
    esegui(['view', d, '-o', file[nome + '.html']]);
  }
  contesto = await chromium.launchPersistentContext(join(cartella, 'profilo'), {
    executablePath: browser, headless: true, args: argomenti, viewport: { width: 1440, height: 1100 },
  });
});

after(async () => {
  if (contesto) await contesto.close();
  for (const [k, v] of Object.entries(tempi)) console.log(`# ${k}: ${v.toFixed(3)} s`);
  if (cartella) rmSync(cartella, { recursive: true, force: true });
});

// Opens a file, noting console errors, page errors and every request that
// is not the file itself.
async function apri(percorso) {
  const pagina = await contesto.newPage();
  const errori = [], richieste = [];
  const url = pathToFileURL(percorso).href;
  pagina.on('console', m => { if (m.type() === 'error') errori.push(m.text()); });
  pagina.on('pageerror', e => errori.push(String(e)));
  pagina.on('request', r => { if (r.url() !== url) richieste.push(r.url()); });
  const t0 = Date.now();
  await pagina.goto(url, { waitUntil: 'load' });
  return { pagina, errori, richieste, t0 };
}

// The pairs of text elements whose boxes overlap by more than half a pixel
// both ways, as the browser lays them out.
async function sovrapposte(pagina) {
  return pagina.evaluate(() => {
    const boxes = [];
    for (const t of document.querySelectorAll('text')) {
      if (!t.textContent.trim()) continue;
      const r = t.getBoundingClientRect();
      if (r.width > 0 && r.height > 0) boxes.push([r.left, r.top, r.right, r.bottom, t.textContent]);
    }
    boxes.sort((a, b) => a[0] - b[0]);
    const pairs = [];
    for (let i = 0; i < boxes.length; i++) {
      for (let j = i + 1; j < boxes.length && boxes[j][0] < boxes[i][2] - 0.5; j++) {
        const a = boxes[i], b = boxes[j];
        if (Math.min(a[2], b[2]) - Math.max(a[0], b[0]) > 0.5 && Math.min(a[3], b[3]) - Math.max(a[1], b[1]) > 0.5) {
          pairs.push(`"${a[4]}" / "${b[4]}"`);
        }
      }
    }
    return { labels: boxes.length, pairs };
  });
}

for (const nome of ['emb', 'lungo']) {
  test(`plot of the ${nome === 'emb' ? 'embedded scenario' : '1,000,000 m line'}: clean load, no overlapping labels`, async () => {
    const { pagina, errori, richieste } = await apri(file[nome + '.svg']);
    const s = await sovrapposte(pagina);
    assert.deepEqual(errori, []);
    assert.deepEqual(richieste, []);
    assert.ok(s.labels > 20, `${s.labels} labels`);
    assert.deepEqual(s.pairs, [], `${s.pairs.length} overlapping pairs`);
    await pagina.close();
  });

  test(`view of the ${nome === 'emb' ? 'embedded scenario' : '1,000,000 m line'}: clean load, ready in time, no overlapping labels`, async () => {
    const { pagina, errori, richieste, t0 } = await apri(file[nome + '.html']);
    await pagina.waitForSelector('body[data-ready="1"]');
    // From the start of the navigation to the end of the first drawing, by the page's own clock.
    const pronta = Number(await pagina.locator('body').getAttribute('data-ready-ms')) / 1000;
    tempi['page loaded by the test ' + nome] = (Date.now() - t0) / 1000;
    tempi['page ready ' + nome] = pronta;
    // A guard against a drawing that grows out of proportion, five times the
    // second the page takes on an idle machine: the figures themselves are
    // printed below and measured by the benchmarks.
    assert.ok(pronta <= 5, `ready after ${pronta} s`);
    assert.deepEqual(errori, []);
    assert.deepEqual(richieste, []);
    let s = await sovrapposte(pagina);
    assert.deepEqual(s.pairs, [], `${s.pairs.length} overlapping pairs`);
    // Zoomed in and out again: still none.
    const box = await pagina.locator('#profiles').boundingBox();
    await pagina.mouse.move(box.x + box.width / 2, box.y + 100);
    for (let i = 0; i < 6; i++) await pagina.mouse.wheel(0, -300);
    s = await sovrapposte(pagina);
    assert.deepEqual(s.pairs, [], `zoomed: ${s.pairs.length} overlapping pairs`);
    await pagina.close();
  });
}

test('view: wheel, keys and drag change the stretch in view; the cursor shows on the map', async () => {
  const { pagina } = await apri(file['lungo.html']);
  await pagina.waitForSelector('body[data-ready="1"]');
  const dove = () => pagina.locator('#where').textContent();
  const intera = await dove();
  assert.match(await pagina.locator('#title').textContent(), /, 1000 km of line$/);
  assert.equal(intera, 'km 0 to 1007.05 of 1007.05');
  const box = await pagina.locator('#profiles').boundingBox();
  await pagina.mouse.move(box.x + box.width / 2, box.y + 80);
  await pagina.mouse.wheel(0, -400);
  const zoomata = await dove();
  assert.notEqual(zoomata, intera);
  await pagina.keyboard.press('+');
  const piu = await dove();
  assert.notEqual(piu, zoomata);
  await pagina.keyboard.press('ArrowRight');
  assert.notEqual(await dove(), piu);
  const prima = await dove();
  await pagina.mouse.move(box.x + box.width / 2, box.y + 80);
  await pagina.mouse.down();
  await pagina.mouse.move(box.x + box.width / 2 - 200, box.y + 80, { steps: 4 });
  await pagina.mouse.up();
  assert.notEqual(await dove(), prima);
  assert.equal(await pagina.locator('#map-cursor').getAttribute('visibility'), 'visible');
  await pagina.keyboard.press('Home');
  assert.equal(await dove(), intera);
  await pagina.close();
});

test('view: hovering a feature shows what it is and its file:line; the search finds a station and a kilometre', async () => {
  const { pagina } = await apri(file['emb.html']);
  await pagina.waitForSelector('body[data-ready="1"]');
  const casi = [
    ['#profiles [data-k="station"]', /station .* at 8\d\.\d+ km[\s\S]*_5286-\.txt:\d+/],
    ['#profiles [data-k="signal"]', /signal written at 86,600 m[\s\S]*_5286-\.txt:\d+/],
    ['#profiles [data-k="speed-board"]', /speed board written at 500 m[\s\S]*cell 11, 550\u2013599 m[\s\S]*_linea\.txt:\d+/],
  ];
  for (const [selettore, atteso] of casi) {
    const b = await pagina.locator(selettore).first().boundingBox();
    await pagina.mouse.move(b.x + b.width / 2, b.y + b.height / 2);
    await pagina.waitForSelector('#tip', { state: 'visible' });
    assert.match(await pagina.locator('#tip').textContent(), atteso);
  }
  await pagina.fill('#search', 'valmora p.f');
  await pagina.press('#search', 'Enter');
  assert.match(await pagina.locator('#where').textContent(), /^km 8\d/);
  await pagina.fill('#search', '40');
  await pagina.press('#search', 'Enter');
  assert.match(await pagina.locator('#where').textContent(), /^km 3\d/);
  await pagina.fill('#search', 'nowhere');
  await pagina.press('#search', 'Enter');
  assert.match(await pagina.locator('#found').textContent(), /no station named/);
  if (process.env.VISTA_SCREENSHOT) {
    // The whole line, the cursor on the profiles and a station's tooltip.
    await pagina.fill('#search', '');
    await pagina.locator('#search').blur();
    await pagina.keyboard.press('Home');
    const p = await pagina.locator('#profiles').boundingBox();
    await pagina.mouse.move(p.x + p.width * 0.45, p.y + 80);
    const b = await pagina.locator('#profiles [data-k="station"]').first().boundingBox();
    await pagina.mouse.move(b.x + b.width / 2, b.y + b.height / 2);
    await pagina.screenshot({ path: process.env.VISTA_SCREENSHOT, fullPage: true });
  }
  await pagina.close();
});

// The page at the size of a common screen.
async function apri_schermo(percorso) {
  const { pagina } = await apri(percorso);
  await pagina.setViewportSize({ width: 1600, height: 1000 });
  await pagina.waitForSelector('body[data-ready="1"]');
  return pagina;
}

// The tooltip of the first element selettore finds, hovered at the fraction
// dove of its width (a zone's middle is under its station).
async function suggerimento(pagina, selettore, dove = 0.5) {
  const b = await pagina.locator(selettore).first().boundingBox();
  await pagina.mouse.move(b.x + b.width * dove, b.y + b.height / 2);
  await pagina.waitForSelector('#tip', { state: 'visible' });
  return pagina.locator('#tip').textContent();
}

test('view at 1600x1000: the kilometre axis in sight, the legend, the end of the line and the elements of the line', async () => {
  const pagina = await apri_schermo(file['emb.html']);
  const sotto = await pagina.evaluate(() => [...document.querySelectorAll('#profiles text.km, #axis-title')].map(t => t.getBoundingClientRect().bottom));
  assert.ok(sotto.length >= 5, `${sotto.length} kilometre labels`);
  assert.ok(Math.max(...sotto) <= 1000, `axis labels down to ${Math.max(...sotto)} px`);
  const legenda = await pagina.locator('#legend').textContent();
  for (const voce of ['end of the line', 'run-on', 'station zone', 'stopping cell', 'approach mark', 'curve left / right',
    'kilometric progressive', 'text board', 'signal', 'speed limit']) assert.ok(legenda.includes(voce), `legend lacks "${voce}"`);
  // Text boards are named where there is room, not folded into a group.
  const etichette = await pagina.locator('#profiles text').allTextContents();
  assert.ok(etichette.some(t => t.includes('(Cippo Km.)')), 'no text board named');
  // Each element: how many the embedded scenario has, and what its tooltip
  // says, on the whole line or around the first station.
  const casi = [
    ['#run-on', 1, /7,000 m past the end of the line, from 93,000 m to 100,000 m; its last cell is cell 2000, 100,000\u2013100,049 m/],
    ['#line-end-label', 1, /run-on/],
    ['#profiles [data-k="curve"]', 77, /curve to the left, radius 2,500 m, from 500 m for 300 m[\s\S]*_linea\.txt:11/],
    ['#profiles [data-k="signal"]', 1, /signal written at 86,600 m[\s\S]*cell 1733, 86,650\u201386,699 m[\s\S]*_5286-\.txt:16/],
    ['#profiles [data-k="zone"]', 2, /station zone of VALMORA P\.R\.: 85,800 m to 86,100 m[\s\S]*stopping cell: cell 1721, 86,050\u201386,099 m[\s\S]*_5286-\.txt:12/, true],
    ['#profiles [data-k="mark"]', 12, /approach mark 84 \(a station.s\) on cell 1717, 85,850\u201385,899 m[\s\S]*_5286-\.txt:12/, true],
  ];
  for (const [selettore, quanti] of casi) assert.equal(await pagina.locator(selettore).count(), quanti, selettore);
  for (const [selettore, , atteso, vicino] of casi) {
    if (vicino) {
      await pagina.fill('#search', 'valmora p.r');
      await pagina.press('#search', 'Enter');
      await pagina.locator('#search').blur();
    }
    assert.match(await suggerimento(pagina, selettore, 0.1), atteso, selettore);
  }
  assert.deepEqual((await sovrapposte(pagina)).pairs, []);
  await pagina.close();
});

test('view: the warnings banner stands over the page, moves nothing, and closes', async () => {
  const pagina = await apri_schermo(file['emb.html']);
  const banner = pagina.locator('#banner');
  assert.ok(await banner.isVisible());
  assert.match(await banner.textContent(), /Warnings: .*velocita_b_d/);
  const prima = await pagina.locator('#profiles').boundingBox();
  await banner.locator('button').click();
  assert.ok(!(await banner.isVisible()));
  assert.deepEqual(await pagina.locator('#profiles').boundingBox(), prima);
  await pagina.close();
});

test('view: a progressive is labelled by its name', async () => {
  const pagina = await apri_schermo(file['prog.html']);
  const etichette = await pagina.locator('#profiles text').allTextContents();
  assert.ok(etichette.includes('progressive tre'), etichette.filter(t => t.startsWith('progressive')).join(', '));
  assert.ok(!etichette.includes('progressive 1'));
  assert.match(await suggerimento(pagina, '#profiles rect[data-tip^="kilometric progressive"]'), /progressive tre \(entry 81\)[\s\S]*prog_linea\.txt:5/);
  await pagina.close();
});

test('view at high zoom: a row of cells, and a click on a cell lists its entries with their file:line', async () => {
  const pagina = await apri_schermo(file['emb.html']);
  assert.equal(await pagina.locator('#cells').count(), 0);
  await pagina.fill('#search', '86.6');
  await pagina.press('#search', 'Enter');
  await pagina.locator('#search').blur();
  const box = await pagina.locator('#profiles').boundingBox();
  await pagina.mouse.move(box.x + box.width / 2, box.y + 100);
  for (let i = 0; i < 3; i++) await pagina.mouse.wheel(0, -300);
  assert.ok(await pagina.locator('#cells rect').count() > 10);
  // The cell of the signal, one of a station's approach marks, and an empty cell.
  const casi = [
    [1733, /^cell 1733, 86,650\u201386,699 m[\s\S]*holds: signal[\s\S]*_5286-\.txt:16: signal, written at 86,600 m \u2014 segnale, +86600/],
    [1717, /^cell 1717, 85,850\u201385,899 m[\s\S]*holds: approach mark 84[\s\S]*_5286-\.txt:12: approach mark of the station, written at 85,950 m/],
    [1741, /^cell 1741, 87,050\u201387,099 m[\s\S]*holds: nothing[\s\S]*no entry of the descriptions reaches this cell/],
  ];
  for (const [cella, atteso] of casi) {
    const c = await pagina.locator(`#cells rect[data-cell="${cella}"]`).boundingBox();
    await pagina.mouse.click(c.x + c.width / 2, c.y + c.height / 2);
    assert.equal(await pagina.locator('#cell').getAttribute('data-cell'), String(cella));
    assert.match(await pagina.locator('#cell').innerText(), atteso);
  }
  assert.deepEqual((await sovrapposte(pagina)).pairs, []);
  await pagina.close();
});

// The run command's text, for the rows the view's table must repeat.
function run_testo(linea, treno) {
  return execFileSync(cli, ['run', linea, treno, '--lang', 'en'], { encoding: 'utf8' });
}

test('view: the train\'s run over the limits and against the clock, the readout of speed, time and lateness, and the legs as run prints them', async () => {
  const pagina = await apri_schermo(file['emb.html']);
  for (const id of ['#run-fastest', '#run-margin', '#braking-curves', '#time-fastest', '#time-margin', '#timetable']) {
    const d = (await pagina.locator(id).getAttribute('d')) || '';
    assert.ok((d.match(/[ML]/g) || []).length >= 2, `${id}: "${d.slice(0, 40)}"`);
  }
  await pagina.fill('#search', 'valmora p.r');
  await pagina.press('#search', 'Enter');
  await pagina.locator('#search').blur();
  assert.equal(await pagina.locator('#run circle.scheduled').count(), 2);
  // The scheduled points carry their station and time (the time panel is under the profiles: scrolled to).
  const scorri = svg => pagina.evaluate(s => document.querySelector(s).scrollIntoView({ block: 'center' }), svg);
  await scorri('#run');
  assert.match(await suggerimento(pagina, '#run circle.scheduled >> nth=1'), /^VALMORA P\.F\. at km [\d.]+: scheduled 13:46:00 \(arrival\)$/);
  // Halfway along the run, on the speed panel and on the time panel.
  const [a, b] = await pagina.evaluate(() => { const f = D.run.fastest; return [f[0][0], f[f.length - 1][0]]; });
  const x = await pagina.evaluate(m => X(m), (a + b) / 2);
  const atteso = /^km [\d.]+\nfastest run: \d+ km\/h at 13:4\d:\d\d, (\d+ min )?\d+ s early\nwith the 5 % margin: \d+ km\/h at 13:4\d:\d\d, (\d+ min )?\d+ s early\ntimetable: 13:4\d:\d\d$/;
  for (const [svg, y] of [['#profiles', 201], ['#run', 110]]) {
    await scorri(svg);
    const box = await pagina.locator(svg).boundingBox();
    await pagina.mouse.move(box.x + x * box.width / 1400, box.y + y * box.width / 1400);
    await pagina.waitForSelector('#runtip', { state: 'visible' });
    const t = await pagina.locator('#runtip').textContent();
    assert.match(t, atteso, svg);
    // Faster than the margin's run, and on the fastest curve's dot.
    const [v, w] = [...t.matchAll(/(\d+) km\/h/g)].map(r => Number(r[1]));
    assert.ok(v > w && v <= 160, t);
    assert.equal(await pagina.locator('#run-dot-time').getAttribute('visibility'), 'visible');
  }
  // Off the run: it says so.
  await scorri('#profiles');
  const box = await pagina.locator('#profiles').boundingBox();
  await pagina.mouse.move(box.x + (await pagina.evaluate(m => X(m), a - 1500)) * box.width / 1400, box.y + 201 * box.width / 1400);
  assert.match(await pagina.locator('#runtip').textContent(), /outside the run/);
  // The legs: the rows run prints.
  const righe = run_testo(file.emb_linea, file.emb_treno).split('\n');
  assert.equal(await pagina.locator('#legs-stock').textContent(), righe[0]);
  const tabella = await pagina.locator('#legs tr').evaluateAll(rs => rs.map(r => [...r.cells].map(c => c.textContent).join(' | ')));
  // The view's table has run's columns, the braking grade last.
  const attese = righe.filter(r => r.split(' | ').length === 9);
  assert.deepEqual(tabella, attese);
  assert.equal(await pagina.locator('#legs-times').textContent(), righe.find(r => r.startsWith('Running time')));
  assert.deepEqual((await sovrapposte(pagina)).pairs, []);
  if (process.env.VISTA_SCREENSHOT_CORSA) {
    await pagina.evaluate(() => window.scrollTo(0, 0));
    const p = await pagina.locator('#profiles').boundingBox();
    await pagina.mouse.move(p.x + x * p.width / 1400, p.y + 201 * p.width / 1400);
    await pagina.screenshot({ path: process.env.VISTA_SCREENSHOT_CORSA, fullPage: true });
  }
  await pagina.close();
});

// The times at the top and the bottom of the timetable graph's frame, read
// from its clock labels (each stands 4 px under its grid line).
async function tempiDelGrafico(pagina) {
  return pagina.evaluate(() => {
    const f = document.getElementById('timegraph-frame'), top = +f.getAttribute('y'), h = +f.getAttribute('height');
    const tacche = [...document.querySelectorAll('#timegraph text.time')].map(t => {
      const [hh, mm] = t.textContent.split(':').map(Number);
      return [+t.getAttribute('y') - 4, hh * 3600 + mm * 60];
    });
    const [a, b] = [tacche[0], tacche[tacche.length - 1]], s = (b[1] - a[1]) / (b[0] - a[0]);
    return { alto: a[1] + (top - a[0]) * s, basso: a[1] + (top + h - a[0]) * s, tacche: tacche.length };
  });
}
const ore = (h, m) => h * 3600 + m * 60;

test('view of a route pack: the timetable graph fitted to the services, each line labelled, dwells and passing times, zoom and pan, the conflicts flagged, the table with its colours and running times', async () => {
  const { pagina, errori, richieste } = await apri(file['pacco.html']);
  await pagina.setViewportSize({ width: 1600, height: 1000 });
  await pagina.waitForSelector('body[data-ready="1"]');
  const linee = await pagina.locator('#timegraph path.service-line').evaluateAll(ps => ps.map(p => [p.getAttribute('data-service'), (p.getAttribute('d').match(/[ML]/g) || []).length]));
  assert.deepEqual(linee.map(l => l[0]), ['101', '102', '103', '104']);
  for (const [n, punti] of linee) assert.ok(punti >= 4, `service ${n}: ${punti} points`);
  assert.equal(await pagina.locator('#timegraph circle.stop').count(), 11);
  // The time axis spans the services, 07:50 to 10:40, with a small margin.
  const t = await tempiDelGrafico(pagina);
  assert.ok(t.alto >= ore(7, 40) && t.alto <= ore(7, 50), `top ${t.alto}`);
  assert.ok(t.basso >= ore(10, 40) && t.basso <= ore(10, 50), `bottom ${t.basso}`);
  assert.ok(t.tacche >= 4, `${t.tacche} clock labels`);
  assert.deepEqual(await pagina.locator('#timegraph text.station-name').allTextContents(), ['STAZIONE 1', 'STAZIONE 2', 'STAZIONE 3']);
  assert.equal(await pagina.locator('#timegraph line.station-grid').count(), 3);
  // Every line labelled with its number, in its colour.
  const etichette = await pagina.locator('#timegraph text.service-label').evaluateAll(ts => ts.map(t => [t.textContent, t.getAttribute('fill')]));
  const colori = await pagina.locator('#timegraph path.service-line').evaluateAll(ps => ps.map(p => p.getAttribute('stroke')));
  assert.deepEqual(etichette.sort(), linee.map((l, i) => [l[0], colori[i]]).sort());
  // A dwell at the second station for the three that stop there; 104 passes it.
  const soste = await pagina.locator('#timegraph line.dwell').evaluateAll(ls => ls.map(l => l.getAttribute('data-service')));
  assert.deepEqual(soste, ['101', '102', '103']);
  const passaggi = await pagina.locator('#timegraph line.pass').evaluateAll(ls => ls.map(l => l.getAttribute('data-tip')));
  assert.equal(passaggi.length, 1);
  assert.match(passaggi[0], /^service 104 passes STAZIONE 2 at 10:1\d:\d\d$/);
  await pagina.evaluate(() => document.querySelector('#timegraph').scrollIntoView({ block: 'center' }));
  assert.equal(await suggerimento(pagina, '#timegraph circle.stop[data-service="102"] >> nth=1'), 'service 102: STAZIONE 2 at km 45.15, 09:20:00');
  assert.match(await pagina.locator('#timegraph line.dwell[data-service="102"]').getAttribute('data-tip'), /^service 102: STAZIONE 2, arrives 09:1\d:\d\d, leaves 09:20:00 \(0:0\d:\d\d\)$/);
  assert.deepEqual((await sovrapposte(pagina)).pairs, []);
  // The wheel zooms around the pointer and leaves the page where it is; a
  // double-click shows all again; a drag pans; so does nothing else.
  const c = await pagina.locator('#timegraph-frame').boundingBox();
  const scorrimento = await pagina.evaluate(() => scrollY);
  await pagina.mouse.move(c.x + c.width / 2, c.y + c.height / 2);
  await pagina.mouse.wheel(0, -500);
  await pagina.waitForTimeout(150);
  const z = await tempiDelGrafico(pagina);
  assert.ok(z.basso - z.alto < (t.basso - t.alto) * 0.9, `zoomed ${z.alto}–${z.basso}`);
  assert.ok(z.alto > t.alto && z.basso < t.basso);
  assert.equal(await pagina.evaluate(() => scrollY), scorrimento);
  assert.deepEqual((await sovrapposte(pagina)).pairs, []);
  const km = () => pagina.locator('#timegraph text.km').evaluateAll(ts => ts.map(t => t.textContent + ' at ' + t.getAttribute('x')));
  const km0 = await km();
  await pagina.mouse.move(c.x + c.width / 2, c.y + c.height / 2);
  await pagina.mouse.down();
  await pagina.mouse.move(c.x + c.width / 2 - 300, c.y + c.height / 2, { steps: 5 });
  await pagina.mouse.up();
  await pagina.waitForTimeout(100);
  assert.notDeepEqual(await km(), km0);
  await pagina.mouse.dblclick(c.x + c.width / 2, c.y + c.height / 2);
  await pagina.waitForTimeout(150);
  assert.deepEqual(await tempiDelGrafico(pagina), t);
  await pagina.mouse.wheel(0, -500);
  await pagina.waitForTimeout(150);
  assert.notDeepEqual(await tempiDelGrafico(pagina), t);
  await pagina.click('#timegraph-all');
  assert.deepEqual(await tempiDelGrafico(pagina), t);
  // The blocking-time stairs on request, each service's own.
  await pagina.check('#stairs');
  const scale = await pagina.locator('#timegraph rect.block').evaluateAll(rs => rs.map(r => r.getAttribute('data-service')));
  for (const n of ['101', '102', '103', '104']) assert.ok(scale.filter(x => x === n).length >= 10, `service ${n}: ${scale.filter(x => x === n).length} blocks`);
  assert.deepEqual((await sovrapposte(pagina)).pairs, []);
  await pagina.uncheck('#stairs');
  assert.equal(await pagina.locator('#timegraph rect.block').count(), 0);
  // 101 a minute behind 103 from the second station: each conflict ringed,
  // and listed in the words of the report.
  const scontri = await pagina.locator('#conflicts li').allTextContents();
  assert.ok(scontri.length > 0);
  for (const s of scontri) assert.match(s, /^service 101 conflicts with service 103 on the block section \d+–\d+ m between STAZIONE 2 and STAZIONE 3: /);
  assert.equal(await pagina.locator('#timegraph circle.conflict').count(), scontri.length);
  assert.equal(await suggerimento(pagina, '#timegraph circle.conflict >> nth=0', 0.08), scontri[0]);
  assert.equal(await pagina.locator('#conflicts p').textContent(), scontri.length + ' conflicts: two services whose blocking times overlap');
  // The table: each service's colour, direction, stations, first and last
  // time, the timetable's time, the running time as run prints it and the journey.
  const righe = await pagina.locator('#services tr').evaluateAll(rs => rs.map(r => [...r.cells].map(c => c.textContent)));
  assert.deepEqual(righe[0], ['key', 'service', 'direction', 'rolling stock', 'stations', 'first', 'last', 'scheduled', 'running time', 'journey']);
  assert.deepEqual(righe.slice(1).map(r => [r[1], r[2], ...r.slice(4, 8)]), [
    ['101', 'forward', '3', '08:00:00', '08:40:00', '0:40:00'],
    ['102', 'forward', '3', '09:00:00', '09:40:00', '0:40:00'],
    ['103', 'forward', '3', '07:50:00', '08:40:00', '0:50:00'],
    ['104', 'forward', '2', '10:00:00', '10:40:00', '0:40:00']]);
  assert.notEqual(righe[2][3], righe[1][3]);
  assert.equal(righe[1][3], righe[3][3]);
  const chiave = await pagina.locator('#services .swatch').evaluateAll(ss => ss.map(s => getComputedStyle(s).backgroundColor));
  const tratti = await pagina.locator('#timegraph path.service-line').evaluateAll(ps => ps.map(p => getComputedStyle(p).stroke));
  assert.deepEqual(chiave, tratti);
  assert.equal(new Set(chiave).size, 4);
  const corsa = execFileSync(cli, ['run', join(file.pacco, 'Breve_linea.txt'), join(file.pacco, 'Breve_101-.txt')], { encoding: 'utf8' });
  const secondi = Math.round(Number(corsa.match(/Running time: ([\d.]+) s fastest/)[1]));
  assert.equal(righe[1][8], Math.floor(secondi / 3600) + ':' + String(Math.floor(secondi / 60) % 60).padStart(2, '0') + ':' + String(secondi % 60).padStart(2, '0'));
  for (const r of righe.slice(1)) {
    assert.match(r[9], /^0:\d\d:\d\d$/);
    assert.ok(r[8] <= r[9], `service ${r[1]}: running ${r[8]}, journey ${r[9]}`);
  }
  // The line is drawn as for one service.
  assert.ok(await pagina.locator('#profiles text').count() > 10);
  assert.deepEqual((await sovrapposte(pagina)).pairs, []);
  assert.deepEqual(errori, []);
  assert.deepEqual(richieste, []);
  if (process.env.VISTA_SCREENSHOT_PACCO) {
    await pagina.evaluate(() => document.querySelector('#timegraph').scrollIntoView({ block: 'start' }));
    // The last conflict's words, their box clear of the services' labels.
    const b = await pagina.locator('#timegraph circle.conflict').last().boundingBox();
    await pagina.mouse.move(b.x + b.width * 0.08, b.y + b.height / 2);
    await pagina.waitForSelector('#tip', { state: 'visible' });
    const g = await pagina.locator('.pk-tools').boundingBox(), k = await pagina.locator('#conflicts').boundingBox();
    const y = await pagina.evaluate(() => scrollY);
    await pagina.screenshot({ path: process.env.VISTA_SCREENSHOT_PACCO, fullPage: true, clip: { x: 0, y: y + g.y - 4, width: 1600, height: k.y + k.height - g.y + 8 } });
  }
  await pagina.close();
});

test('view of a route pack with a return service and one without a run: the return drawn with falling metres, both labelled, no overlapping labels', async () => {
  const { pagina, errori, richieste } = await apri(file['ritorno.html']);
  await pagina.setViewportSize({ width: 1600, height: 1000 });
  await pagina.waitForSelector('body[data-ready="1"]');
  const ritorno = await pagina.locator('#timegraph path.service-line[data-service="201"]').evaluate(p => [p.getAttribute('data-dir'),
    [...p.getAttribute('d').matchAll(/[ML]([\d.]+) ([\d.]+)/g)].map(m => [Number(m[1]), Number(m[2])])]);
  assert.equal(ritorno[0], 'return');
  const punti = ritorno[1];
  for (let i = 1; i < punti.length; i++) {
    assert.ok(punti[i][0] <= punti[i - 1][0] + 0.05 && punti[i][1] >= punti[i - 1][1] - 0.05, `point ${i}: ${punti[i]} after ${punti[i - 1]}`);
  }
  assert.ok(punti[0][0] - punti[punti.length - 1][0] > 500, 'the return line crosses the graph');
  const etichette = await pagina.locator('#timegraph text.service-label').allTextContents();
  assert.deepEqual(etichette.sort(), ['101', '102', '103', '104', '201', '301']);
  assert.deepEqual(await pagina.locator('#timegraph line.dwell[data-service="201"]').count(), 1);
  const righe = await pagina.locator('#services tr').evaluateAll(rs => rs.map(r => [...r.cells].map(c => c.textContent)));
  assert.deepEqual(righe[5].slice(1, 3), ['201', 'return']);
  assert.deepEqual([righe[6][1], righe[6][3], righe[6][8], righe[6][9]], ['301', 'no run', '-', '-']);
  // The time axis reaches the return service's arrival, and not much beyond.
  const t = await tempiDelGrafico(pagina);
  const arrivo = await pagina.evaluate(() => Math.max(...JSON.parse(document.getElementById('data').textContent).pack.services[4].run.map(p => p[1])));
  assert.ok(t.basso >= arrivo && t.basso <= arrivo + 600, `bottom ${t.basso}, arrival ${arrivo}`);
  assert.deepEqual((await sovrapposte(pagina)).pairs, []);
  assert.deepEqual(errori, []);
  assert.deepEqual(richieste, []);
  await pagina.close();
});

// The points of each service's line on the timetable graph, by service.
async function lineeDelGrafico(pagina) {
  return pagina.locator('#timegraph path.service-line').evaluateAll(ps => ps.map(p => ({
    n: p.getAttribute('data-service'), dir: p.getAttribute('data-dir'),
    punti: [...p.getAttribute('d').matchAll(/[ML](-?[\d.]+) (-?[\d.]+)/g)].map(m => [Number(m[1]), Number(m[2])]),
  })));
}
// The x of a station's grid line.
const xStazione = (pagina, nome) => pagina.locator('#timegraph line.station-grid').evaluateAll(
  (ls, nome) => Number(ls.find(l => l.getAttribute('data-tip').startsWith(nome + ' at km ')).getAttribute('x1')), nome);
// The span of times (as y) a line spends within a pixel of x.
function yA(punti, x) {
  const ys = punti.filter(p => Math.abs(p[0] - x) <= 1).map(p => p[1]);
  return ys.length ? [Math.min(...ys), Math.max(...ys)] : null;
}

test('view of the pack of both directions: return services drawn with falling metres, every service labelled, the crossing at Ponte drawn with no conflict', async () => {
  const { pagina, errori, richieste } = await apri(file['due_versi.html']);
  await pagina.setViewportSize({ width: 1600, height: 1000 });
  await pagina.waitForSelector('body[data-ready="1"]');
  const linee = await lineeDelGrafico(pagina);
  assert.deepEqual(linee.map(l => l.n + ' ' + l.dir).sort(),
    ['1001 forward', '1003 forward', '1005 forward', '2002 return', '2004 return', '2006 return']);
  // Forward lines go right as time goes down; return lines go left. Each
  // crosses the graph from the first station to the last.
  const xs = {};
  for (const n of ['Rivalta', 'Colle', 'Ponte', 'Borgo', 'Lago']) xs[n] = await xStazione(pagina, n);
  assert.ok(xs.Rivalta < xs.Colle && xs.Colle < xs.Ponte && xs.Ponte < xs.Borgo && xs.Borgo < xs.Lago, JSON.stringify(xs));
  for (const { n, dir, punti } of linee) {
    const verso = dir === 'forward' ? 1 : -1;
    for (let i = 1; i < punti.length; i++) {
      assert.ok(verso * (punti[i][0] - punti[i - 1][0]) >= -0.05 && punti[i][1] >= punti[i - 1][1] - 0.05, `service ${n}, point ${i}: ${punti[i]} after ${punti[i - 1]}`);
    }
    const [a, b] = verso > 0 ? [xs.Rivalta, xs.Lago] : [xs.Lago, xs.Rivalta];
    assert.ok(Math.abs(punti[0][0] - a) <= 2 && Math.abs(punti[punti.length - 1][0] - b) <= 2, `service ${n}: from ${punti[0]} to ${punti[punti.length - 1]}`);
  }
  // Every line labelled with its number, in its colour; a dwell at each of
  // the three middle stations; no station passed.
  const etichette = await pagina.locator('#timegraph text.service-label').evaluateAll(ts => ts.map(t => t.textContent + ' ' + t.getAttribute('fill')));
  const colori = await pagina.locator('#timegraph path.service-line').evaluateAll(ps => ps.map(p => p.getAttribute('data-service') + ' ' + p.getAttribute('stroke')));
  assert.deepEqual(etichette.sort(), colori.sort());
  for (const { n } of linee) assert.equal(await pagina.locator(`#timegraph line.dwell[data-service="${n}"]`).count(), 3, `service ${n}`);
  assert.equal(await pagina.locator('#timegraph line.pass').count(), 0);
  // 1003 and 2004 cross at Ponte: both stand there at once, so the two lines
  // meet on Ponte's grid line, and nowhere else.
  const di = n => linee.find(l => l.n === n).punti;
  const [a, b] = [yA(di('1003'), xs.Ponte), yA(di('2004'), xs.Ponte)];
  assert.ok(a && b && Math.max(a[0], b[0]) <= Math.min(a[1], b[1]), `at Ponte: 1003 ${a}, 2004 ${b}`);
  for (const st of ['Colle', 'Borgo']) {
    const [c, d] = [yA(di('1003'), xs[st]), yA(di('2004'), xs[st])];
    assert.ok(c[1] < d[0] || d[1] < c[0], `at ${st}: 1003 ${c}, 2004 ${d}`);
  }
  assert.equal(await pagina.locator('#timegraph circle.conflict').count(), 0);
  assert.equal(await pagina.locator('#conflicts p').textContent(), '0 conflicts: two services whose blocking times overlap');
  const righe = await pagina.locator('#services tr').evaluateAll(rs => rs.map(r => [...r.cells].map(c => c.textContent)));
  assert.deepEqual(righe.slice(1).map(r => r[1] + ' ' + r[2] + ' ' + r[4]).sort(),
    ['1001 forward 5', '1003 forward 5', '1005 forward 5', '2002 return 5', '2004 return 5', '2006 return 5']);
  // No two labels overlap: the whole graph, with the stairs, and zoomed on the crossing.
  assert.deepEqual((await sovrapposte(pagina)).pairs, []);
  await pagina.check('#stairs');
  for (const { n } of linee) assert.ok(await pagina.locator(`#timegraph rect.block[data-service="${n}"]`).count() >= 4, `service ${n}: no stairs`);
  assert.deepEqual((await sovrapposte(pagina)).pairs, [], 'with the stairs');
  await pagina.evaluate(() => document.querySelector('#timegraph').scrollIntoView({ block: 'center' }));
  const c = await pagina.locator('#timegraph-frame').boundingBox(), scala = c.width / (await pagina.locator('#timegraph-frame').evaluate(f => +f.getAttribute('width')));
  const f0 = await pagina.locator('#timegraph-frame').evaluate(f => [+f.getAttribute('x'), +f.getAttribute('y')]);
  await pagina.mouse.move(c.x + (xs.Ponte - f0[0]) * scala, c.y + ((a[0] + a[1]) / 2 - f0[1]) * scala);
  for (let i = 0; i < 4; i++) { await pagina.mouse.wheel(0, -300); await pagina.waitForTimeout(100); }
  assert.deepEqual((await sovrapposte(pagina)).pairs, [], 'zoomed on the crossing');
  assert.equal(await pagina.locator('#timegraph text.service-label').filter({ hasText: /^(1003|2004)$/ }).count(), 2);
  if (process.env.VISTA_SCREENSHOT_DUE_VERSI) {
    // The whole line from 07:56 to 08:28, the crossing of 1003 and 2004, the stairs on.
    await pagina.evaluate(() => { PG.view = Object.assign({}, PG.full, { t0: 7 * 3600 + 56 * 60, t1: 8 * 3600 + 28 * 60 }); drawPackGraph(); });
    await pagina.evaluate(() => document.querySelector('#timegraph').scrollIntoView({ block: 'start' }));
    const g = await pagina.locator('.pk-tools').boundingBox(), k = await pagina.locator('#conflicts').boundingBox();
    const y = await pagina.evaluate(() => scrollY);
    await pagina.screenshot({ path: process.env.VISTA_SCREENSHOT_DUE_VERSI, fullPage: true, clip: { x: 0, y: y + g.y - 4, width: 1600, height: k.y + k.height - g.y + 8 } });
  }
  assert.deepEqual(errori, []);
  assert.deepEqual(richieste, []);
  await pagina.close();
});

test('view of the pack of both directions with 2004 six minutes later: one conflict ringed between Ponte and Borgo, in the words of check', async () => {
  const { pagina, errori, richieste } = await apri(file['due_versi_tardi.html']);
  await pagina.setViewportSize({ width: 1600, height: 1000 });
  await pagina.waitForSelector('body[data-ready="1"]');
  const scontri = await pagina.locator('#conflicts li').allTextContents();
  assert.equal(scontri.length, 1, scontri.join('\n'));
  assert.match(scontri[0], /^service 2004 conflicts with service 1003 on the single-track line between Ponte and Borgo \(12150–16850 m\)/);
  assert.equal(await pagina.locator('#conflicts p').textContent(), '1 conflict: two services whose blocking times overlap');
  // check reports the same words.
  const check = spawnSync(cli, ['check', file.due_versi_tardi], { encoding: 'utf8' });
  assert.equal(check.status, 0, check.stderr);
  assert.ok(check.stderr.includes(scontri[0]), check.stderr);
  // The ring stands between Ponte and Borgo, on 2004's line, and says the same.
  assert.equal(await pagina.locator('#timegraph circle.conflict').count(), 1);
  const [cx, cy] = await pagina.locator('#timegraph circle.conflict').evaluate(c => [+c.getAttribute('cx'), +c.getAttribute('cy')]);
  const [ponte, borgo] = [await xStazione(pagina, 'Ponte'), await xStazione(pagina, 'Borgo')];
  assert.ok(cx >= ponte - 1 && cx <= borgo + 1, `ring at ${cx}, Ponte at ${ponte}, Borgo at ${borgo}`);
  // It stands where the two services' blocking times overlap.
  await pagina.check('#stairs');
  const dentro = await pagina.locator('#timegraph rect.block').evaluateAll((rs, [cx, cy]) => rs.filter(r => {
    const [x, y, w, h] = ['x', 'y', 'width', 'height'].map(a => +r.getAttribute(a));
    return x <= cx && cx <= x + w && y <= cy && cy <= y + h;
  }).map(r => r.getAttribute('data-service')), [cx, cy]);
  assert.deepEqual(dentro.sort(), ['1003', '2004']);
  assert.deepEqual((await sovrapposte(pagina)).pairs, [], 'with the stairs');
  await pagina.uncheck('#stairs');
  await pagina.evaluate(() => document.querySelector('#timegraph').scrollIntoView({ block: 'center' }));
  assert.equal(await suggerimento(pagina, '#timegraph circle.conflict', 0.08), scontri[0]);
  assert.deepEqual((await sovrapposte(pagina)).pairs, []);
  assert.deepEqual(errori, []);
  assert.deepEqual(richieste, []);
  await pagina.close();
});

// The times are a property of the release build: an instrumented build
// (sanitizers, coverage) measures and prints them but holds no limit.
const misura_i_limiti = process.env.COMPATTATORE_STRUMENTATA !== '1';

// Five times the half second each takes on an idle machine: a guard against
// a drawing that grows out of proportion, not a measure (the benchmarks are).
test('plot and view of a 1,000,000 m line take at most 2.5 s each', { skip: !misura_i_limiti && 'instrumented build' }, () => {
  assert.ok(tempi['plot lungo'] <= 2.5, `plot ${tempi['plot lungo']} s`);
  assert.ok(tempi['view lungo'] <= 2.5, `view ${tempi['view lungo']} s`);
});
