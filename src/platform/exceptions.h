#pragma once
// Exceptions carry the message the user sees, as the platform's did.

#include <QString>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// A stream ended early or holds an impossible length or count.
class EReadError : public Exception {
    using Exception::Exception;
};
// The device under a stream failed (an input/output error, not broken bytes);
// carries the system's reason.
class EStreamDeviceError : public Exception {
    using Exception::Exception;
};
class EWriteError : public Exception {
    using Exception::Exception;
};
class EConvertError : public Exception {
    using Exception::Exception;
};
class EListError : public Exception {
    using Exception::Exception;
};
