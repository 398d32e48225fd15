// zarnok_configserver [--port N] [--answer JSON | --answer-file FILE]
// Serves the game's configuration request on 127.0.0.1 until SIGINT or SIGTERM: every POST to
// /event/game_configure/ gets {"configure": ANSWER}, the answer being the modes a new player
// otherwise never sees unless another is given. Prints the base URL it listens on (for the
// game's --set configServerUrl=URL), then one line per request.
#include <signal.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/configserver/ConfigServer.h"

namespace {
constexpr const char* kUsage = "usage: zarnok_configserver [--port N] [--answer JSON | --answer-file FILE]\n";

int Fail(const std::string& why) {
  std::cerr << "zarnok_configserver: " << why << "\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string answer = configserver::ConfigServer::kDefaultAnswer;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (a != "--port" && a != "--answer" && a != "--answer-file") return Fail("unknown option '" + a + "'\n" + kUsage);
    if (i + 1 >= argc) return Fail(a + " needs a value");
    const std::string value = argv[++i];
    if (a == "--port") {
      size_t used = 0;
      try {
        port = std::stoi(value, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != value.size() || port < 0 || port > 65535)
        return Fail("--port needs a port number, not '" + value + "'");
    } else if (a == "--answer") {
      answer = value;
    } else {
      std::ifstream in(value);
      if (!in) return Fail("cannot read " + value);
      std::ostringstream text;
      text << in.rdbuf();
      answer = text.str();
    }
  }
  std::string why;
  const std::optional<std::string> body = configserver::ConfigServer::Wrap(answer, &why);
  if (!body) return Fail(why);

  // The server's threads leave the stop signals to the wait below.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  signal(SIGPIPE, SIG_IGN);

  configserver::ConfigServer server(configserver::ConfigServer::Reply{200, *body, 0});
  server.OnRequest([](const configserver::ConfigServer::Request& r) {
    std::cout << "POST " << configserver::ConfigServer::kPath << " " << r.body << std::endl;
  });
  if (!server.Start(port, &why)) {
    std::cerr << "zarnok_configserver: " << why << "\n";
    return 1;
  }
  std::cout << "listening on " << server.url() << "\nanswer: " << *body << std::endl;
  int received = 0;
  sigwait(&stop, &received);
  server.Stop();
  return 0;
}
