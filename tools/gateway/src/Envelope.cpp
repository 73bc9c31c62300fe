/*
 * Turns request text into pairs of target and data, and answers back into text. Parsing goes from
 * the bounded JSON read through the envelope's shape to each body, and the first mismatch throws,
 * so a caller gets all bodies or none.
 */
#include "Envelope.h"

#include "engine/services/Json.h"

namespace gateway {

namespace {
constexpr int kEnvelopeVersion = 3;

// Nesting and size are refused while the text is read, before any deep value exists to copy or free.
nlohmann::json ParseBounded(std::string_view text) {
  auto parsed = engine::Json::Parse<nlohmann::json>(text, {.maxBytes = kMaxEnvelopeBytes, .maxDepth = kMaxEnvelopeDepth});
  // The parser's wording picks the message: an error beginning with "nested" is reported as depth
  // and every other one as not JSON, so a change of that wording changes the answer.
  if (!parsed) throw EnvelopeError(parsed.error.starts_with("nested") ? "the body is nested too deeply" : "the body is not JSON");
  return std::move(*parsed);
}
}  // namespace

std::vector<RequestBody> ParseEnvelope(std::string_view text) {
  auto envelope = ParseBounded(text);
  if (!envelope.is_object()) throw EnvelopeError("the envelope is not an object");
  const auto bodies = envelope.find("bodies");
  if (bodies == envelope.end() || !bodies->is_array() || bodies->empty()) {
    throw EnvelopeError("the envelope has no bodies");
  }
  if (bodies->size() > kMaxEnvelopeBodies) throw EnvelopeError("the envelope has too many bodies");
  std::vector<RequestBody> parsed;
  for (auto& body : *bodies) {
    if (!body.is_object()) throw EnvelopeError("a body is not an object");
    const auto target = body.find("targetURI");
    if (target == body.end() || !target->is_string()) throw EnvelopeError("a body has no targetURI");
    auto data = body.find("data");
    // Only the first record is used; further ones are ignored. The emptiness test must precede
    // front(), which is undefined on an empty array.
    if (data == body.end() || !data->is_array() || data->empty() || !data->front().is_object()) {
      throw EnvelopeError("a body has no data record");
    }
    parsed.push_back({target->get<std::string>(), std::move(data->front())});
  }
  return parsed;
}

std::string WriteEnvelope(const std::vector<nlohmann::ordered_json>& answers) {
  nlohmann::ordered_json bodies = nlohmann::ordered_json::array();
  for (const auto& answer : answers) bodies.push_back({{"data", nlohmann::ordered_json::array({answer})}});
  const nlohmann::ordered_json envelope = {
      {"version", kEnvelopeVersion}, {"headers", nlohmann::ordered_json::array()}, {"bodies", bodies}};
  // Invalid UTF-8 in an answer becomes replacement characters; the default handler would throw and
  // lose the whole envelope.
  return envelope.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace gateway
