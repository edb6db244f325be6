#pragma once
// Laying a screen's central panel over the board, shared by the screens that cover it.
#include "runtime/core/RectTransform.h"

// Gives `area` the world position and the size of the board image (GameDrawManager's
// ChessesBG), so the panel covers the board at every screen size. Without a board (a bare
// scene) the area keeps its template layout, logged.
void LayOverBoard(rt::RectTransform* area);
