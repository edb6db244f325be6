#pragma once
// Where the game-over panel stands so the line that ended the game stays in sight.
#include "runtime/core/Math.h"

// How far the panel moves up (positive) or down, in canvas units: `panel` moves the statistics
// panel and its button alone, `root` moves them with the headings.
struct PanelPlacement {
    float panel = 0;
    float root = 0;
    friend bool operator==(PanelPlacement a, PanelPlacement b) = default;
};

// The panel's parts, measured from the centre of the panel's root in its home position (the
// statistics panel at its tallest, with the advertisement).
struct PanelSpans {
    float halfWidth = 254;      // the wider of the panel and its button
    float buttonBottom = -80;   // the return button's lower edge
    float panelTop = 508;       // the statistics panel's upper edge
    float headingBottom = 520;  // the headings' lower edge
    float headingTop = 790;     // the stars' upper edge
    float gap = 16;             // kept clear around the line
};

// `line` is the rectangle of the ringed stones and `bottom`, `top` the lowest and highest places
// the panel may reach, all relative to the root's centre. The panel stays home when it does not
// cover the line; otherwise it moves as little as it can: alone below the line, alone above it,
// with the headings above or below it; with no room anywhere it takes the end of its range that
// covers the least of the line.
PanelPlacement PlaceClearOf(const rt::Rect& line, float bottom, float top, const PanelSpans& spans = {});
