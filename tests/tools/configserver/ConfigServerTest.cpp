// The loopback configuration server: its default answer is read by the game's own reply reader
// as the modes a new player otherwise never gets; the request arrives as the game sends it; the
// program prints where it listens, answers what it was given and stops on SIGTERM; bad answers
// and options are refused before anything listens.
#include "tools/configserver/ConfigServer.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/CurlHttpClient.h"
#include "foundation/GameManager.h"
#include "foundation/ReceiveData.h"
#include "tests/TempFolder.h"

namespace {

using configserver::ConfigServer;
namespace fs = std::filesystem;

// The configuration request as the game sends it (raw body, no header), waited on the sockets.
engine::HttpResponse Ask(const std::string& base, engine::HttpTimeouts timeouts = {2000, 5000}) {
  engine::CurlHttpClient client;
  engine::HttpResponse got;
  bool done = false;
  client.PostRaw(
      base + GameManager::kConfigurePath, GameManager::kConfigureBody, {},
      [&](const engine::HttpResponse& r) {
        got = r;
        done = true;
      },
      timeouts);
  while (!done) {
    client.WaitForActivity(100);
    client.Poll();
  }
  return got;
}

class ConfigServerTest : public ::testing::Test {
 protected:
  void SetUp() override { signal(SIGPIPE, SIG_IGN); }
};

TEST_F(ConfigServerTest, TheDefaultAnswerIsReadByTheGameAsEveryModeOpen) {
  ConfigServer server;
  ASSERT_TRUE(server.Start());
  EXPECT_GT(server.port(), 0);
  EXPECT_EQ(server.url(), "http://127.0.0.1:" + std::to_string(server.port()));
  const engine::HttpResponse reply = Ask(server.url());
  ASSERT_EQ(reply.status, 200) << reply.error;
  std::string error;
  const std::optional<ReceiveData> read = ReceiveData::FromJson(reply.body, error);
  ASSERT_TRUE(read && read->configure) << error << "\n" << reply.body;
  const ConfigData& modes = *read->configure;
  EXPECT_TRUE(modes.rally);
  EXPECT_TRUE(modes.BGM);
  EXPECT_EQ(modes.trail, "3_2_5");
  EXPECT_EQ(modes.GunProp, "");
  EXPECT_EQ(modes.arena, 3);
  const std::vector<ConfigServer::Request> seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].body, GameManager::kConfigureBody);
  EXPECT_EQ(seen[0].contentType, std::nullopt) << "the game sends no content type";
}

TEST_F(ConfigServerTest, OnlyJsonObjectsAreAnswers) {
  for (const char* bad : {"", "garbage", "[1, 2]", "3", "\"rally\"", "{\"rally\": true"}) {
    SCOPED_TRACE(bad);
    std::string error;
    EXPECT_EQ(ConfigServer::Wrap(bad, &error), std::nullopt);
    EXPECT_NE(error.find("not a JSON object"), std::string::npos) << error;
  }
  // Whatever object it is given goes out whole, unknown keys and odd values included: the game
  // is the one that judges them.
  EXPECT_EQ(ConfigServer::Wrap(R"({"rally": false, "GunProp": "Z", "extra": [1]})"),
            R"({"configure":{"GunProp":"Z","extra":[1],"rally":false}})");
}

TEST_F(ConfigServerTest, ASlowReplyIsCutShortWhenTheServerStops) {
  // Ten minutes: a Stop that waited them out would outlast the test's time limit.
  ConfigServer server(ConfigServer::Reply{200, *ConfigServer::Wrap("{}"), 600'000});
  ASSERT_TRUE(server.Start());
  const engine::HttpResponse got = Ask(server.url(), engine::HttpTimeouts{1000, 300});
  EXPECT_EQ(got.status, 0) << "no answer in time";
  server.Stop();
  EXPECT_EQ(server.requests().size(), 1u);
}

// The server program as a child, its output read through pipes.
class Program {
 public:
  explicit Program(std::vector<std::string> args) {
    args.insert(args.begin(), ZARNOK_CONFIGSERVER);
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      ::close(out[0]);
      ::close(err[0]);
      ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~Program() {
    if (pid_ > 0 && status_ == -1) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
  }
  // The next line of its output; empty once it ended or after 60 s.
  std::string Line() {
    while (buffer_.find('\n') == std::string::npos) {
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, 60'000) <= 0) return "";
      char chunk[512];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) return "";
      buffer_.append(chunk, static_cast<size_t>(n));
    }
    const size_t end = buffer_.find('\n');
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    return line;
  }
  void Signal(int signal) { ::kill(pid_, signal); }
  // The exit code (-1 when it did not exit by itself).
  int Wait() {
    ::waitpid(pid_, &status_, 0);
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }
  std::string Errors() {
    std::string text;
    char chunk[512];
    for (ssize_t n; (n = ::read(err_, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(n));
    return text;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1, err_ = -1, status_ = -1;
  std::string buffer_;
};

TEST_F(ConfigServerTest, TheProgramTellsItsAddressAnswersWhatItIsGivenAndStopsOnSigterm) {
  const test_support::TempFolder folder;
  const fs::path file = folder.path() / "answer.json";
  std::ofstream(file) << R"({"rally": false, "arena": 9})";
  Program program({"--answer-file", file.string()});
  const std::string first = program.Line();
  const std::string prefix = "listening on http://127.0.0.1:";
  ASSERT_EQ(first.rfind(prefix, 0), 0u) << first << program.Errors();
  const std::string url = first.substr(std::string("listening on ").size());
  EXPECT_GT(std::stoi(first.substr(prefix.size())), 0);
  EXPECT_EQ(program.Line(), R"(answer: {"configure":{"arena":9,"rally":false}})");
  const engine::HttpResponse reply = Ask(url);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, R"({"configure":{"arena":9,"rally":false}})");
  EXPECT_EQ(program.Line(), std::string("POST /event/game_configure/ ") + GameManager::kConfigureBody);
  program.Signal(SIGTERM);
  EXPECT_EQ(program.Wait(), 0);
}

TEST_F(ConfigServerTest, TheProgramRefusesBadAnswersAndOptionsBeforeListening) {
  ConfigServer taken;
  ASSERT_TRUE(taken.Start());
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;
  };
  const std::vector<Case> cases = {
      {{"--answer", "[1]"}, 2, "not a JSON object"},
      {{"--answer", "{\"rally\": tru"}, 2, "not a JSON object"},
      {{"--answer-file", "/nonexistent/answer.json"}, 2, "cannot read /nonexistent/answer.json"},
      {{"--port", "http"}, 2, "--port needs a port number"},
      {{"--port", "70000"}, 2, "--port needs a port number"},
      {{"--port"}, 2, "--port needs a value"},
      {{"--bogus"}, 2, "unknown option '--bogus'"},
      {{"--port", std::to_string(taken.port())}, 1, "cannot listen on 127.0.0.1:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Program program(c.args);
    const std::string line = program.Line();
    EXPECT_EQ(line, "") << "nothing listened";
    if (!line.empty()) program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(), c.code);
    const std::string errors = program.Errors();
    EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
  }
}

}  // namespace
