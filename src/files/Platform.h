#pragma once
// The few calls that differ between systems, in one place.

namespace files {

// A write beyond the process's file-size limit fails with an error instead of ending
// the program: on Unix the SIGXFSZ signal that would kill it is ignored, so a save fails
// with its message and the form stays as it was. Nothing to do elsewhere.
void IgnoreFileSizeLimitSignal();

}  // namespace files
