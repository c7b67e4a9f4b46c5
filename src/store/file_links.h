#pragma once

#include <QString>
#include <optional>

namespace tsubura {

// Why a data file cannot be used where it is: it is a symbolic link, named with its target.
// Writing through a link reaches another file than the other PCs write, and a replacement would
// put a local file in the link's place; a linked or mounted data folder does neither.
std::optional<QString> symbolicLinkProblem(const QString &path);

}  // namespace tsubura
