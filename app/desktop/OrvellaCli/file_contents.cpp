/*
 * Reads a regular file into memory up to a limit, giving either its bytes or a message. The path
 * is opened once, and both the type check and the reads use that descriptor, so they concern the
 * same file even if the path is replaced meanwhile. OpenFile closes the descriptor on every
 * return.
 */
#include "app/desktop/OrvellaCli/file_contents.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

namespace orvella::cli {
namespace {

class OpenFile {
  public:
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    explicit OpenFile(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(),
                     O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
    // A copy would close the same descriptor a second time.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int fd() const { return fd_; }

  private:
    int fd_;
};

std::string mebibytes(qint64 bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

}  // namespace

std::variant<QByteArray, std::string> file_contents(const QString& path, qint64 limit) {
    const auto named = path.toStdString();
    const OpenFile file(path);
    struct stat status {};
    if (file.fd() < 0 || ::fstat(file.fd(), &status) != 0) {
        return "cannot read " + named;
    }
    if (!S_ISREG(status.st_mode)) {
        return named + " is not a regular file";
    }
    QByteArray bytes;
    // Read until the end, but never past one byte more than is taken: the file may grow.
    while (bytes.size() <= limit) {
        // With a limit of 100000, full reads ask for 65536 and then 34465 bytes, 100001 in all.
        const auto wanted = std::min<qint64>(limit + 1 - bytes.size(), qint64{1} << 16);
        const auto start = bytes.size();
        bytes.resize(start + wanted);
        const auto got = ::read(file.fd(), bytes.data() + start, static_cast<std::size_t>(wanted));
        // A signal interrupted the read before any data came; the added space is dropped and the
        // read repeated.
        if (got < 0 && errno == EINTR) {
            bytes.resize(start);
            continue;
        }
        if (got < 0) {
            return "cannot read " + named;
        }
        // A read may return less than was asked, so the unfilled tail is cut off.
        bytes.resize(start + got);
        if (got == 0) {
            break;
        }
    }
    if (bytes.size() > limit) {
        return named + " is larger than " + mebibytes(limit);
    }
    return bytes;
}

}  // namespace orvella::cli
