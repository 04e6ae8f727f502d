#include "platform/audio/net/http_fetch.h"

#include <chrono>
#include <string_view>

#include "platform/audio/include/quillaudio.h"
#include "platform/audio/net/curl_transfer.h"

namespace quillaudio {

namespace {

using Clock = std::chrono::steady_clock;

// Network thread only.
class Fetch {
 public:
  explicit Fetch(const FetchRequest& request) : request_(request) {}
  FetchResult run();

 private:
  static size_t on_header(char* data, size_t size, size_t count, void* self);
  static size_t on_body(char* data, size_t size, size_t count, void* self);
  size_t header_line(std::string_view line);
  size_t body(std::string_view bytes);

  const FetchRequest& request_;
  FetchResult result_;
  HeaderReader reader_;
  bool final_answer_ = false;
  int error_ = 0;
  Clock::time_point last_activity_ = Clock::now();
};

size_t Fetch::header_line(std::string_view line) {
  last_activity_ = Clock::now();
  switch (reader_.line(line)) {
    case HeaderReader::Step::More:
      return line.size();
    case HeaderReader::Step::Failed:
      error_ = BASS_ERROR_FILEOPEN;
      return 0;
    case HeaderReader::Step::Final:
      break;
  }
  result_.headers = reader_.headers();
  final_answer_ = true;
  return line.size();
}

size_t Fetch::body(std::string_view bytes) {
  if (!final_answer_) return bytes.size();  // the body of a redirect
  last_activity_ = Clock::now();
  if (result_.body.size() + bytes.size() > request_.max_bytes) {
    error_ = BASS_ERROR_FILEFORM;
    return 0;
  }
  result_.body.append(bytes);
  return bytes.size();
}

size_t Fetch::on_header(char* data, size_t size, size_t count, void* self) {
  return static_cast<Fetch*>(self)->header_line(std::string_view(data, size * count));
}

size_t Fetch::on_body(char* data, size_t size, size_t count, void* self) {
  return static_cast<Fetch*>(self)->body(std::string_view(data, size * count));
}

FetchResult Fetch::run() {
  curl_init_once();
  CurlEasy easy(curl_easy_init());
  CurlMulti multi(curl_multi_init());
  CurlList aliases = icy_status_aliases();
  if (!easy || !multi || !aliases) {
    result_.error = BASS_ERROR_MEM;
    return result_;
  }
  CURL* e = easy.get();
  if (!set_request_options(e, request_.url, request_.timeout_ms, request_.proxy, aliases.get())) {
    result_.error = BASS_ERROR_FILEOPEN;
    return result_;
  }
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Fetch::on_header);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Fetch::on_body);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_multi_add_handle(multi.get(), e);

  const auto timeout = std::chrono::milliseconds(request_.timeout_ms);
  CURLcode code = CURLE_OK;
  while (true) {
    int running = 0;
    curl_multi_perform(multi.get(), &running);
    if (running == 0) {
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left))
        if (msg->msg == CURLMSG_DONE) code = msg->data.result;
      break;
    }
    if (request_.aborted && request_.aborted()) {
      result_.aborted = true;
      break;
    }
    if (Clock::now() - last_activity_ > timeout) {
      error_ = BASS_ERROR_TIMEOUT;
      break;
    }
    curl_multi_poll(multi.get(), nullptr, 0, 20, nullptr);
  }
  if (const char* url = nullptr; curl_easy_getinfo(e, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url)
    result_.effective_url = url;
  curl_multi_remove_handle(multi.get(), e);
  if (result_.effective_url.empty()) result_.effective_url = request_.url;
  if (result_.aborted) return result_;
  if (error_ != 0) {
    result_.error = error_;
  } else if (code != CURLE_OK) {
    result_.error = error_of(code);
  } else if (!final_answer_) {
    result_.error = BASS_ERROR_FILEOPEN;
  }
  return result_;
}

}  // namespace

FetchResult http_fetch(const FetchRequest& request) { return Fetch(request).run(); }

}  // namespace quillaudio
