#pragma once
// One transfer from an update address with Qt Network, within limits: the
// address must be allowed (UpdateAddress), and so must every redirection; an
// answer larger than its limit or slower than its time limits is cut off and
// reported as such. The bytes are kept, or handed to a sink as they arrive.
// Runs on the event loop: Start returns at once and `done` is called when the
// transfer has ended (at once, from Start, when the address is refused).
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>

struct FetchLimits {
  qint64 maxBytes = 1024 * 1024;
  int totalTimeoutMs = 15000;  // the whole transfer; 0: no limit
  int idleTimeoutMs = 15000;   // without a byte arriving
};

struct FetchResult {
  enum class Outcome { Ok, Refused, NoNetwork, Failed, TimedOut, TooLarge };
  Outcome outcome = Outcome::Failed;
  QByteArray body;  // empty when a sink took the bytes
  qint64 received = 0;
  qint64 announced = 0;  // the size the server announced, 0 when none
  int errorCode = 0;     // Qt's network error number, or the HTTP status
  QString detail;        // Qt's description of the failure
};

class HttpsFetch : public QObject {
 public:
  using Done = std::function<void(const FetchResult&)>;
  // Takes each block as it arrives; false stops the transfer as failed.
  using Sink = std::function<bool(const QByteArray&)>;
  using Progress = std::function<void(qint64 received, qint64 total)>;

  HttpsFetch() = default;
  // A transfer still under way is dropped without reporting.
  ~HttpsFetch() override;

  // Starts the transfer; false (and nothing else) while one is running.
  bool Start(const QUrl& url, const FetchLimits& limits, Done done, Sink sink = {}, Progress progress = {});
  bool Running() const { return reply_ != nullptr; }

 private:
  void Stop(FetchResult::Outcome outcome, const QString& detail);
  void Finished();

  QNetworkAccessManager manager_;
  QPointer<QNetworkReply> reply_;
  QTimer totalTimer_;
  FetchLimits limits_;
  Done done_;
  Sink sink_;
  Progress progress_;
  FetchResult result_;
  bool stopped_ = false;  // the outcome is ours (limit, refusal), not the reply's
};
