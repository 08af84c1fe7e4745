#pragma once

// Geometry of the report page, in page units: twips of an A4 sheet whose left edge is x = -1000 and
// top edge y = -200, so that x = 0 is the left margin where every line starts.
namespace dovra::reports::pagina {

constexpr int kIzquierda = -1000;
constexpr int kArriba = -200;
constexpr int kAncho = 11908;
constexpr int kAlto = 16840;
constexpr int kDerecha = kIzquierda + kAncho; // 10908
constexpr int kAbajo = kArriba + kAlto;       // 16640

// A word-wrapped line fits when it is at most this wide.
constexpr int kLimiteTexto = 10408;
// Right end of the subtitle and of the page number.
constexpr int kFinDerecho = kDerecha - 250;

constexpr int kLogoX = -700;
constexpr int kLogoY = 0;
// A picture's own size on the page: its pixels as a screen of 96 dpi shows them.
constexpr int kUnidadesPorPixel = 15;

constexpr int kAlturaCabeceraPredeterminada = 2800;
constexpr int kMargenInferiorPredeterminado = 1500;

} // namespace dovra::reports::pagina
