// A file as an intent's parameter crosses the bus: its name (for the extension) and its bytes,
// signature "(say)"; an optional file is an array of none or one.
#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>

namespace orvella::kit::intents {

// The largest file an intent takes: the largest avatar picture the shell hands to the core.
inline constexpr qint64 file_argument_limit = qint64{4} * 1024 * 1024;

struct FileArgument {
    QString name;
    QByteArray bytes;
    friend bool operator==(const FileArgument&, const FileArgument&) = default;
};

inline QDBusArgument& operator<<(QDBusArgument& argument, const FileArgument& file) {
    argument.beginStructure();
    argument << file.name << file.bytes;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument& operator>>(const QDBusArgument& argument, FileArgument& file) {
    argument.beginStructure();
    argument >> file.name >> file.bytes;
    argument.endStructure();
    return argument;
}

// Makes the two types known to the bus layer; once per process, before the first use.
void register_file_argument();

}  // namespace orvella::kit::intents

Q_DECLARE_METATYPE(orvella::kit::intents::FileArgument)
