// The first frame that shows a large picture file through the DLL, so that a change to how files are read
// can be compared with an earlier build's.
#pragma once

#include <regex>

namespace lumaveil::bench {

// Prints a row for each kind of file whose name matches.
void MeasurePictureLoads(const std::regex& pattern);

// Runs the turn that the process's command line asks for, if it was started for one; true if it was.
bool RunPictureLoadTurn();

}  // namespace lumaveil::bench
