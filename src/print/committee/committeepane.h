#pragma once

// How the three committee print windows set up the shared preview pane
// (src/print/kit/previewpane.h) and their left column: the frame's design
// size, whether a layout reopens the current student's row, the font the
// preview is reset to and the size its units are measured at, and whether a
// zoom measures the units again (else only the text grows).
struct CommitteePaneConfig
{
    int frameWidth;        // twips
    int frameHeight;       // twips
    bool reopenRecord;     // the layout reopens curRS for the grid's current row
    double measureSize;    // the reset measures the units at this size …
    double resetSize;      // … then draws text at this size
    bool remeasureOnZoom;
    static constexpr int splineWidth = 60;   // twips
};

// The decision window frmOutPutJy.
inline constexpr CommitteePaneConfig decisionPaneConfig{3204, 3396, true, 11, 11, true};
// The doctoral review list window frmOutPutSC.
inline constexpr CommitteePaneConfig reviewPaneConfig{3210, 2640, true, 11, 9, false};
// The college vote-ticket window frmOutPutBJ.
inline constexpr CommitteePaneConfig ballotPaneConfig{3210, 3960, false, 11, 11, true};
