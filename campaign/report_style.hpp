/*
 * Supplies the report's CSS as one compile-time string. Page and table colours come from five
 * custom properties on :root, which the dark and print blocks redefine, while the chart's fills
 * and strokes are overridden class by class in those same blocks. The print block comes last so
 * that it wins over the dark one when both match.
 */
#pragma once

#include <string_view>

// The report's style sheet: light or dark as the reader's system is, a
// phone's width, and A4 paper (each section on a page of its own, no row cut
// in two, the tables' headings repeated on every page).
namespace campaign {

// A chart colour changed in the dark block needs its counterpart in the print block, or a reader
// on a dark system could print it with the dark value; today the two cover the same classes. The
// chart keeps a 40rem minimum width and scrolls inside .rolagem on a narrow screen, and print
// lifts both because paper can't scroll. The selectors rely on the class names and on the
// aria-labelledby value diario in the markup. The raw string ends at the first closing parenthesis
// followed by a double quote, so the CSS can't contain that pair.
inline constexpr std::string_view reportStyle = R"(
:root{color-scheme:light dark;--fundo:#fff;--texto:#1a1a1a;--suave:#555;--linha:#ccc;--faixa:#f3f3f3}
@media (prefers-color-scheme:dark){:root{--fundo:#121212;--texto:#ececec;--suave:#b5b5b5;--linha:#444;--faixa:#1e1e1e}
.grafico .fundo{fill:#121212}.grafico .grade{stroke:#444}.grafico .eixo,.grafico .legenda text{fill:#ddd}
.grafico .marcas{stroke:#121212}.grafico .serie-0{stroke:#fff}.grafico .marca-0{fill:#fff}
.grafico .serie-4{stroke:#3d9be0}.grafico .marca-4{fill:#3d9be0}}
*{box-sizing:border-box}
body{margin:0;background:var(--fundo);color:var(--texto);font:16px/1.45 system-ui,sans-serif}
main{max-width:60rem;margin:0 auto;padding:1rem}
h1{font-size:1.6rem;margin:.2rem 0}h2{font-size:1.25rem;margin:1.8rem 0 .6rem;border-bottom:1px solid var(--linha)}
p{margin:.4rem 0}.suave{color:var(--suave)}
.rolagem{overflow-x:auto;max-width:100%}
table{border-collapse:collapse;font-variant-numeric:tabular-nums}
th,td{border:1px solid var(--linha);padding:.25rem .5rem;text-align:left;vertical-align:top}
th{background:var(--faixa)}td.n,th.n,[aria-labelledby=diario] td:first-child{text-align:right}
tbody tr:nth-child(even) td{background:var(--faixa)}
.desfeita td{color:var(--suave)}.desfeita td:nth-child(3){text-decoration:line-through}
figure{margin:0}figcaption{color:var(--suave);margin:.4rem 0}
svg.grafico{display:block;width:100%;height:auto;max-width:50rem;min-width:40rem}
td.n,[aria-labelledby=diario] td:nth-child(2){white-space:nowrap;overflow-wrap:normal}
ul.linhas,ol.linhas{padding-left:1.2rem}.linhas li{margin:.2rem 0;white-space:pre-wrap;overflow-wrap:anywhere}
td{overflow-wrap:anywhere;white-space:pre-wrap}
@media (max-width:30rem){body{font-size:15px}main{padding:.5rem}th,td{padding:.2rem .3rem}}
@page{size:A4;margin:14mm}
@media print{:root{--fundo:#fff;--texto:#000;--suave:#444;--linha:#999;--faixa:#eee}
body{font-size:10pt}main{max-width:none;padding:0}
section+section{break-before:page}h2{break-after:avoid}
tr,li,figure{break-inside:avoid}thead{display:table-header-group}
.rolagem{overflow:visible}svg.grafico{max-width:100%;min-width:0}
.grafico .fundo{fill:#fff}.grafico .grade{stroke:#c8c8c8}.grafico .eixo,.grafico .legenda text{fill:#333}
.grafico .marcas{stroke:#fff}.grafico .serie-0{stroke:#000}.grafico .marca-0{fill:#000}
.grafico .serie-4{stroke:#0072B2}.grafico .marca-4{fill:#0072B2}}
)";

} // namespace campaign
