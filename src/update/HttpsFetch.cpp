/*
 * Runs one HTTP transfer at a time on the event loop and reports its end through a callback. Start
 * checks the address, sends the request and connects the reply's signals; each block is counted
 * against the size limit and then kept or passed to the sink. Whatever breaks a limit goes through
 * Stop, which records the outcome and aborts the reply. Finished then settles the result, frees
 * the reply and calls `done`.
 */
#include "update/HttpsFetch.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include "update/UpdateAddress.h"

HttpsFetch::~HttpsFetch() {
  totalTimer_.stop();
  if (reply_) {
    // Disconnected first, because abort emits finished, which would otherwise run Finished and
    // call `done` from a half-destroyed object.
    reply_->disconnect(this);
    reply_->abort();
  }
}

bool HttpsFetch::Start(const QUrl& url, const FetchLimits& limits, Done done, Sink sink, Progress progress) {
  if (reply_) return false;
  limits_ = limits;
  done_ = std::move(done);
  sink_ = std::move(sink);
  progress_ = std::move(progress);
  result_ = FetchResult();
  stopped_ = false;
  if (!UpdateAddress::Allowed(url)) {
    result_.outcome = FetchResult::Outcome::Refused;
    result_.detail = url.toString();
    // Moved to a local so that a callback which calls Start again does not replace the function
    // being run.
    Done finished = std::move(done_);
    finished(result_);
    return true;
  }

  QNetworkRequest request(url);
  // Every redirection is looked at: it may not lead off HTTPS.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setMaximumRedirectsAllowed(5);
  if (limits_.idleTimeoutMs > 0) request.setTransferTimeout(limits_.idleTimeoutMs);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quillora update check"));
  QNetworkReply* reply = manager_.get(request);
  reply_ = reply;

  // Under this policy the reply waits at a redirection until redirectAllowed is emitted, so a
  // refused target is not requested.
  connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
    if (UpdateAddress::Allowed(target))
      emit reply->redirectAllowed();
    else
      Stop(FetchResult::Outcome::Refused, target.toString());
  });
  connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid()) result_.announced = length.toLongLong();
    // An announced size over the limit ends the transfer before the body is read. The header may
    // be absent, so the bytes that arrive are counted as well.
    if (result_.announced > limits_.maxBytes) Stop(FetchResult::Outcome::TooLarge, QString());
  });
  connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
    if (stopped_) return;
    const QByteArray block = reply->readAll();
    result_.received += block.size();
    // Tested before the block is stored, so the body stays within the limit. With 1048576 allowed,
    // 1000000 bytes followed by 48577 make 1048577, and the second block is dropped.
    if (result_.received > limits_.maxBytes) {
      Stop(FetchResult::Outcome::TooLarge, QString());
      return;
    }
    if (!sink_)
      result_.body.append(block);
    else if (!sink_(block))
      Stop(FetchResult::Outcome::Failed, QStringLiteral("the file cannot be written"));
  });
  connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
    if (progress_ && !stopped_) progress_(received, total);
  });
  connect(reply, &QNetworkReply::finished, this, [this] { Finished(); });

  totalTimer_.setSingleShot(true);
  // The timer outlives each transfer; without this, every Start would add another connection to
  // its timeout.
  totalTimer_.disconnect();
  connect(&totalTimer_, &QTimer::timeout, this, [this] { Stop(FetchResult::Outcome::TimedOut, QString()); });
  if (limits_.totalTimeoutMs > 0) totalTimer_.start(limits_.totalTimeoutMs);
  return true;
}

void HttpsFetch::Stop(FetchResult::Outcome outcome, const QString& detail) {
  if (stopped_ || !reply_) return;
  // Set before abort, which can run Finished before it returns: Finished must see that the outcome
  // is already decided. It also makes the first reason win over later ones.
  stopped_ = true;
  result_.outcome = outcome;
  result_.detail = detail;
  reply_->abort();  // finishes the reply, which reports the outcome set here
}

void HttpsFetch::Finished() {
  QNetworkReply* reply = reply_;
  if (!reply) return;
  totalTimer_.stop();
  if (!stopped_) {
    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error == QNetworkReply::NoError && status >= 200 && status < 300) {
      // What is left after the last readyRead.
      const QByteArray rest = reply->readAll();
      result_.received += rest.size();
      if (result_.received > limits_.maxBytes) {
        result_.outcome = FetchResult::Outcome::TooLarge;
      } else {
        result_.outcome = FetchResult::Outcome::Ok;
        if (!sink_)
          result_.body.append(rest);
        else if (!rest.isEmpty() && !sink_(rest)) {
          result_.outcome = FetchResult::Outcome::Failed;
          result_.detail = QStringLiteral("the file cannot be written");
        }
      }
    } else {
      // Stop's own aborts do not get here, since they set stopped_.
      switch (error) {
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
          result_.outcome = FetchResult::Outcome::NoNetwork;
          break;
        case QNetworkReply::OperationCanceledError:  // the idle time-out
        case QNetworkReply::TimeoutError:
          result_.outcome = FetchResult::Outcome::TimedOut;
          break;
        default:
          result_.outcome = FetchResult::Outcome::Failed;
          break;
      }
      // The HTTP status is used only when Qt reports no error, as with a 304, which gives code 304
      // and "HTTP 304".
      result_.errorCode = error != QNetworkReply::NoError ? static_cast<int>(error) : status;
      result_.detail = error != QNetworkReply::NoError ? reply->errorString() : QStringLiteral("HTTP %1").arg(status);
    }
  }
  // A partial body is not handed out. A sink, however, has already received its blocks, so only an
  // Ok outcome tells its owner that they are complete.
  if (result_.outcome != FetchResult::Outcome::Ok) result_.body.clear();
  // Cleared before `done` is called, so Running() is already false there. The reply is deleted
  // later because this runs inside its own signal.
  reply_ = nullptr;
  reply->deleteLater();
  Done done = std::move(done_);
  sink_ = {};
  progress_ = {};
  if (done) done(result_);
}
