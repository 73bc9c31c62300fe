#pragma once

#include "Operation.h"

#include <string>
#include <string_view>

namespace gateway {

struct RouterAnswer {
  int httpStatus = 200;
  std::string body;
  // What happened, for the audit line: "Token.login fail", one entry per body; never a token, key
  // or password.
  std::string outcome;
};

// Turns the posted envelope of one service into the answer envelope.
class Router {
 public:
  explicit Router(ServiceTable services) : services(std::move(services)) {}

  RouterAnswer Handle(std::string_view service, std::string_view body, std::string_view peer) const;

 private:
  ServiceTable services;
};

// The error envelope with a fixed message, for a request that is refused before it is read.
RouterAnswer Refusal(int httpStatus, std::string_view message);

}  // namespace gateway
