#include "platform/TextMeasures.h"

#include <QHash>
#include <unordered_map>

namespace {
struct QueryHash {
  size_t operator()(const TextMeasures::Query& q) const {
    size_t h = qHash(q.text);
    h = h * 31 + qHash(q.family);
    h = h * 31 + qHash(q.size);
    h = h * 31 + static_cast<size_t>(q.what * 8 + q.bold * 4 + q.italic * 2 + q.underline);
    return h * 31 + static_cast<size_t>(q.wrap);
  }
};

// Beyond this many answers the memory is forgotten and starts again: a
// drawing has far fewer distinct labels, and texts typed one key at a time
// would otherwise pile up.
constexpr size_t kMostAnswers = 1 << 15;
}  // namespace

QRectF TextMeasures::Remembered(const Query& q, const std::function<QRectF()>& measure) {
  thread_local std::unordered_map<Query, QRectF, QueryHash> answers;
  const auto found = answers.find(q);
  if (found != answers.end()) return found->second;
  const QRectF answer = measure();
  if (answers.size() >= kMostAnswers) answers.clear();
  answers.emplace(q, answer);
  return answer;
}
