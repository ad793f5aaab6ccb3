// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace trichrome {

// The temporary files that FileOutput holds open, listed process-wide so that a signal
// that ends the process can remove every one of them. Each call makes or removes a file
// and changes the list in one step under one lock, so a file is never made and missed, or
// removed from the list while it still exists; the signal's handler reads the list
// without the lock.

// Creates `path` with open(2)'s flags and mode and lists it; the descriptor, or -1 with
// errno set.
int OpenTemporaryFile(const std::string& path, int flags, int mode);
// Renames a listed file to `target` and drops it from the list; rename(2)'s result.
int RenameTemporaryFile(const std::string& path, const std::string& target);
// Removes a listed file and drops it from the list.
void RemoveTemporaryFile(const std::string& path);

// For a program's main, before it starts any thread: SIGINT, SIGTERM and SIGHUP (those not
// ignored when the process started) no longer end the process at once; their handler
// removes every listed temporary file and ends the process with the conventional status,
// 128 + the signal's number. Files already renamed into place stay as they are, complete.
// A handler rather than a thread that waits for the signals: starting a thread costs a
// short conversion more than a tenth of its processor time.
void RemoveTemporaryFilesOnSignals();

}  // namespace trichrome
