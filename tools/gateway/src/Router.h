#pragma once

#include "Operation.h"

#include <string>
#include <string_view>
#include <vector>

namespace gateway {

struct RouterAnswer {
  int httpStatus = 200;
  std::string body;
  // What happened, one line per body; never a token, key or password.
  std::vector<std::string> logLines;
};

// Turns the posted envelope of one service into the answer envelope.
class Router {
 public:
  explicit Router(ServiceTable services) : services(std::move(services)) {}

  RouterAnswer Handle(std::string_view service, std::string_view body) const;

 private:
  ServiceTable services;
};

}  // namespace gateway
