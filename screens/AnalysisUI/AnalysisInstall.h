#pragma once
// Registers the analysis screen, its components and its script command: `analysis-wait FIELD
// [VALUE]` waits (up to 30 s of real time) until the shown report's field (thinking, proven,
// depth, nbest) reaches the value, or for `proven` until it is non-zero.
void InstallAnalysisScreen();
