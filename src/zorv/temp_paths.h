// SPDX-License-Identifier: Apache-2.0
// TTempPaths: the temporary files and folders zorv writes before it puts output in place,
// removed when the process ends by SIGINT, SIGTERM or SIGHUP, and, after a kill that could not
// be caught, by the next run that writes beside them.
//
// Temporary names carry the writer's process id (NAME.tmp-PID for a file, .STEM-PID-XXXXXX
// for a folder), which is how a later run tells a leftover from another run's live output.
#pragma once

#include <string>

namespace zorv::cli {

class TTempPaths {
 public:
  // Installs the signal handlers; called once at start. A handled signal removes every
  // registered path, then ends the process by that signal as it would have without them.
  static void InstallSignalCleanup();
  // Registers a path (a folder is removed with its files; it holds files only) until
  // Unregister; a path too long for the registry's slots, or one past its capacity, raises
  // Exception.
  static void Register(const std::string& path, bool folder);
  static void Unregister(const std::string& path);

  // Removes, in folder, the entries named prefix + PID (ending there, or followed by '-' and
  // more) whose process no longer runs. Best effort: what cannot be removed stays.
  static void RemoveLeftovers(const std::string& folder, const std::string& prefix);
};

}  // namespace zorv::cli
