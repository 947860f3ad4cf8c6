// A file given as an intent's parameter, read by the client: only a regular file, and no more of
// it than the intent takes, so a device, a pipe or an endless file can neither hang the client nor
// fill its memory.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <variant>

namespace orvella::cli {

// The file's bytes; else why it is refused ("cannot read …", "… is not a regular file", "… is
// larger than …"), naming `path`. At most `limit` + 1 bytes are read.
std::variant<QByteArray, std::string> file_contents(const QString& path, qint64 limit);

}  // namespace orvella::cli
