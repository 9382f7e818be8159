#pragma once

#include "linux/dbus/dbus_handles.hpp"
#include "linux/dbus/dbus_values.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>

namespace orvik::linux_desktop {

// What makes two method calls the same request: destination, object, interface,
// method and every argument, written as one string. Read back from a message,
// it is what MethodRequest::key writes from the request's parts.
std::string requestKey(DBusMessage& message);

// How each kind of argument is written into a request's key, as requestKey
// writes it from a message.
void appendKeyArgument(std::string& key, std::int32_t value);
void appendKeyArgument(std::string& key, std::uint32_t value);
void appendKeyArgument(std::string& key, bool value);
void appendKeyArgument(std::string& key, const std::string& value);
void appendKeyArgument(std::string& key, const char* value);
void appendKeyArgument(std::string& key, VariantDouble value);
void appendKeyArgument(std::string& key, VariantBool value);

// A method call known by its parts. Its key is written without a D-Bus
// message, which is made only when the call goes out: a read whose request
// was sent ahead finds the answer by key and builds nothing. The interface and
// method are names of the platform's vocabulary, which last as long as the
// program; every argument is kept by value.
class MethodRequest {
  public:
    template <typename... Args>
    MethodRequest(std::string destination, std::string path, const char* interface,
                  const char* method, const Args&... args)
        : destination_(std::move(destination)), path_(std::move(path)), interface_(interface),
          method_(method),
          appendArguments_([kept = std::make_tuple(Kept<Args>(args)...)](DBusMessage& message) {
              return std::apply(
                  [&](const auto&... arguments) { return appendArguments(message, arguments...); },
                  kept);
          }) {
        startKey();
        (appendKeyArgument(key_, args), ...);
    }

    const std::string& key() const { return key_; }
    const std::string& destination() const { return destination_; }
    // The message; null when it cannot be made (a name or path D-Bus refuses,
    // as an application may answer one).
    MessagePtr message() const;

  private:
    // C strings are kept as strings: the caller's may not outlive the request.
    template <typename Arg>
    using Kept = std::conditional_t<std::is_convertible_v<const Arg&, const char*>, std::string,
                                    std::decay_t<Arg>>;

    void startKey();

    std::string destination_;
    std::string path_;
    const char* interface_;
    const char* method_;
    std::function<bool(DBusMessage&)> appendArguments_;
    std::string key_;
};

} // namespace orvik::linux_desktop
