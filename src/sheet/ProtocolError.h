#pragma once
// The one error type of the program: an operation that cannot go on throws it with
// the text the user is shown. Window handlers catch it in one guard.

#include <QString>
#include <stdexcept>

namespace sheet {

class ProtocolError : public std::runtime_error {
 public:
  explicit ProtocolError(const QString &message)
      : std::runtime_error(message.toStdString()), message_(message) {}

  const QString &message() const { return message_; }

 private:
  QString message_;
};

}  // namespace sheet
