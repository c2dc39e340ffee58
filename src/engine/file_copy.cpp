#include "platform/engine/file_copy.h"

#include <stdexcept>

#include "engine/copy_file.h"
#include "engine/file_replacement.h"
#include "engine/runtime_state.h"
#include "platform/engine/files.h"

namespace engine {

std::unique_ptr<FileCopy> FileCopy::Get(std::string source, std::string target) {
  return std::unique_ptr<FileCopy>(new FileCopy(std::move(source), std::move(target)));
}

FileCopy::FileCopy(std::string source, std::string target) : source_(std::move(source)), target_(std::move(target)) {}

FileCopy::~FileCopy() {
  // A whole copy that was not committed goes now, so that nothing of it is
  // left once its owner is gone; removing a large file takes a while, so
  // that happens on the worker.
  detail::ReleaseOnLane(JobLane::Copies, std::move(outcome_.staged));
}

JobAwaiter FileCopy::Send() {
  if (!job_) {
    auto& runtime = detail::RequireState("FileCopy::Send");
    job_ = BackgroundJob<Outcome>::Start(
        JobLane::Copies,
        [source = source_, target = target_, fault = detail::ReadFaultFor(source_), state = &runtime](
            const CancelToken& cancel) { return detail::CopyToStaging(source, target, fault, state, cancel); },
        [this](BackgroundJob<Outcome>& job) {
          // A copy that could not run read nothing.
          outcome_ = job.failed() ? Outcome{Result::ReadFailed, ReadRequest::Result::ConnectionError,
                                            "Cannot read file: " + job.error() + ": " + source_, nullptr}
                                  : std::move(job.value());
        });
  }
  return job_->Wait();
}

const std::string& FileCopy::stagedPath() const {
  static const std::string none;
  return outcome_.staged ? outcome_.staged->temporaryPath() : none;
}

JobAwaiter FileCopy::Commit() {
  if (!outcome_.staged) throw std::logic_error("FileCopy::Commit: no whole copy to commit: " + target_);
  commit_ = BackgroundJob<std::string>::Start(
      JobLane::Copies,
      [file = std::move(outcome_.staged)](const CancelToken&) -> std::string {
        try {
          file->Commit();
          return {};
        } catch (const files::IoError& e) {
          return e.what();
        }
      },
      [this](BackgroundJob<std::string>& job) {
        std::string failure = job.failed() ? "Cannot write file: " + job.error() + ": " + target_ : job.value();
        if (failure.empty()) {
          committed_ = true;
        } else {
          outcome_.result = Result::WriteFailed;
          outcome_.error = std::move(failure);
        }
      });
  return commit_->Wait();
}

}  // namespace engine
