#include "disegno/vista_pagina.hpp"

#include "disegno/svg.hpp"

namespace compattatore::disegno {

namespace {

constexpr const char* stile = R"CSS(
body{margin:0;font-family:sans-serif;color:#222;background:#fff}
header{display:flex;flex-wrap:wrap;align-items:center;gap:4px 12px;padding:6px 16px;border-bottom:1px solid #ddd;height:52px;overflow:hidden}
#readout{display:inline-block;min-width:420px;white-space:nowrap}
h1{font-size:18px;margin:0}
#banner{display:none;position:fixed;left:12px;bottom:12px;z-index:4;max-width:45vw;max-height:30vh;overflow:auto;background:#fdecea;color:#b71c1c;border:1px solid #b71c1c;padding:4px 8px;font-weight:bold;font-size:13px;box-shadow:0 2px 6px rgba(0,0,0,.25)}
#banner button{float:right;margin-left:8px}
#where{font-size:13px;color:#555;min-width:260px}
#search{font-size:13px;padding:2px 6px;width:220px}
#found{font-size:12px;color:#b71c1c}
.help{font-size:12px;color:#666}
svg{display:block;user-select:none}
svg line,svg rect[fill=none]{pointer-events:none}
#profiles{cursor:crosshair}
#profiles.dragging{cursor:grabbing}
#tip{position:fixed;display:none;pointer-events:none;background:#fffbe6;border:1px solid #c9b458;padding:4px 6px;font-size:12px;max-width:480px;white-space:pre-line;box-shadow:0 1px 3px rgba(0,0,0,.2)}
text{font-size:10px}
.ptitle{font-size:12px;font-weight:bold;fill:#555}
.axis{font-size:11px;fill:#444}
#cell{position:fixed;right:12px;bottom:12px;display:none;max-width:760px;max-height:40vh;overflow:auto;background:#fff;border:1px solid #888;padding:6px 10px;font-size:12px;box-shadow:0 2px 6px rgba(0,0,0,.25)}
#cell button{float:right;margin-left:12px}
#cell ul{margin:4px 0 0 0;padding-left:18px}
.cell{cursor:pointer}
#run{cursor:crosshair}
#runtip{position:fixed;display:none;pointer-events:none;background:#fff;border:1px solid #c2185b;padding:4px 6px;font-size:12px;white-space:pre;box-shadow:0 1px 3px rgba(0,0,0,.2)}
#legs{margin:4px 16px 8px 100px;font-size:13px}
#legs p{margin:4px 0}
#legs table{border-collapse:collapse}
#legs th,#legs td{border:1px solid #ccc;padding:2px 8px;text-align:right}
#legs th:nth-child(-n+2),#legs td:nth-child(-n+2){text-align:left}
#legs tr.whole td{font-weight:bold}
.verdict-ok{color:#2e7d32}.verdict-tight{color:#e65100}.verdict-too-short{color:#b71c1c;font-weight:bold}
)CSS";

// The page's script, disegno/vista*.js, embedded at build time (the
// included file is one string literal for each, in order).
constexpr const char* script[] = {
#include "disegno/vista_js.inc"
};

constexpr const char* stile_pacco = R"CSS(
#timegraph{cursor:grab;user-select:none}
#timegraph .service-label{font-size:11px;font-weight:bold;paint-order:stroke;stroke:#fff;stroke-width:3px}
.svc{margin:4px 16px 8px 100px;font-size:13px}
.svc table{border-collapse:collapse}
.svc th,.svc td{border:1px solid #ccc;padding:2px 8px;text-align:right}
.svc th:nth-child(-n+4),.svc td:nth-child(-n+4){text-align:left}
.swatch{display:inline-block;width:26px;height:6px;vertical-align:middle;border-radius:1px}
#conflicts li{color:#b71c1c}
)CSS";

}  // namespace

std::string pagina_vista(const std::string& titolo, const std::string& dati_json, bool pacco) {
    std::string p;
    p.reserve(dati_json.size() + 40000);
    p += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    p += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
         "script-src 'unsafe-inline'\">\n";
    p += "<title>" + xml_escape(titolo) + "</title>\n<style>" + stile + "</style>\n";
    if (pacco) p += std::string("<style>") + stile_pacco + "</style>\n";
    p += "</head>\n<body>\n";
    p += "<header><h1 id=\"title\"></h1><span id=\"where\"></span>"
         "<input id=\"search\" type=\"search\" placeholder=\"station name or km, then Enter\" aria-label=\"search\">"
         "<span id=\"found\"></span><span class=\"help\">wheel or +/- zoom, drag or arrows pan, Home shows all</span>"
         "<span id=\"readout\" class=\"help\"></span></header>\n<div id=\"banner\" role=\"alert\"></div>\n";
    p += "<svg id=\"map\" viewBox=\"0 0 1400 150\" width=\"100%\"></svg>\n";
    p += "<svg id=\"profiles\" viewBox=\"0 0 1400 652\" width=\"100%\"></svg>\n";
    p += "<svg id=\"run\" viewBox=\"0 0 1400 236\" width=\"100%\"></svg>\n<section id=\"legs\"></section>\n";
    if (pacco) {
        p += "<svg id=\"timegraph\" viewBox=\"0 0 1400 558\" width=\"100%\"></svg>\n"
             "<section id=\"services\" class=\"svc\"></section>\n<section id=\"conflicts\" class=\"svc\"></section>\n";
    }
    p += "<svg id=\"legend\" viewBox=\"0 0 1400 100\" width=\"100%\"></svg>\n<div id=\"cell\" role=\"dialog\"></div>\n";
    p += "<div id=\"tip\" role=\"tooltip\"></div>\n<div id=\"runtip\" role=\"status\"></div>\n";
    p += "<script id=\"data\" type=\"application/json\">" + dati_json + "</script>\n";
    p += "<script>";
    for (const char* parte : script) p += parte;
    p += "</script>\n</body>\n</html>\n";
    return p;
}

}  // namespace compattatore::disegno
