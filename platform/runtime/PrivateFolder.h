#pragma once
// Folders that only the user running the program can change, made and opened one level at a time
// from a base folder, so that no level is ever reached through a link planted in its place.

#include <filesystem>
#include <string>
#include <vector>

// Makes base/levels[0]/levels[1]/... and answers whether every level is a real folder (not a
// link), owned by the user running the program and writable by nobody else; the last level is
// then closed to others altogether (mode 0700). The base is the user's own choice (an environment
// variable, the home folder): it is made when missing and may be reached through links. A missing
// level is made with mode 0700; nothing is made below a level that is refused. Each level is one
// name: empty names, "." and ".." and names holding "/" are refused.
bool MakePrivateFolder(const std::filesystem::path& base, const std::vector<std::string>& levels);
