#pragma once
// Where a program that keeps its files beside itself keeps them: beside itself while it
// may write there (a build tree, an installation into a folder its user owns), else in
// the user's own folders of the XDG base directories, as an old program's writes are
// redirected out of a folder that only the administrator may change. Files the user
// does not have yet are read from the program's folder (the starter files shipped
// there) and written to the user's folders on the first change, never back.

#include <filesystem>
#include <string_view>

namespace fileio {

struct FilePlaces {
  std::filesystem::path program;  // the program's own folder, with the starter files
  std::filesystem::path config;   // settings
  std::filesystem::path data;     // what the user keeps: lists, folders of stations, history
  std::filesystem::path cache;    // what can be fetched again
  bool besideProgram = true;      // all of them are the program's folder

  // The folder a starter file is read from while `folder` has none of its own; empty
  // beside the program, where the starter is the user's file.
  std::filesystem::path StarterFolderFor(const std::filesystem::path& folder) const;
};

// Beside programFolder when the user may write there (MayWriteIn), else UserPlacesFor.
FilePlaces FilePlacesFor(const std::filesystem::path& programFolder, std::string_view programName);

// $XDG_CONFIG_HOME/<name>, $XDG_DATA_HOME/<name> and $XDG_CACHE_HOME/<name> (each
// ~/.config, ~/.local/share and ~/.cache when unset or not an absolute path, as the XDG
// rules say). The folders are not made here: the first write makes them.
FilePlaces UserPlacesFor(const std::filesystem::path& programFolder, std::string_view programName);

// True when the user may make and replace files in folder (an existing folder).
bool MayWriteIn(const std::filesystem::path& folder);

}  // namespace fileio
