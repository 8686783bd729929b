/*
 * Runs the network game on its own thread, around a single asio io_context. Each public TNetwork
 * call shown here posts its work to that context, so TImpl's state is changed on that thread.
 * Hosting opens a listener and announces the game through discovery. The first guest gets a
 * TPeerLink in the host role, and later guests are sent BYE busy. Joining resolves and connects
 * under a timer, then starts the same kind of link in the guest role. Events reach the game's
 * thread through the poster, checked against a shared Alive flag, and a bounded backlog holds them
 * when the poster refuses.
 */
#include "Net/Network.h"

#include <array>
#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <deque>
#include <thread>
#include <utility>

#include "Net/AvahiDiscovery.h"
#include "Net/Commitment.h"
#include "Net/PeerLink.h"

namespace kravelon {

namespace {

using asio::ip::tcp;
using namespace std::chrono_literals;

// Guests turned away at once while a game is on; past this, one is dropped without a word.
constexpr int MaxTurnaways = 256;
// Events the poster would not take, kept to offer again; past this they are dropped.
constexpr std::size_t MaxBacklog = 4096;
// How long the destructor lets our last words go out.
constexpr auto StopGrace = 500ms;

// A guest that came while a game is on: BYE busy, then a graceful close, bounded in time.
class TTurnaway : public std::enable_shared_from_this<TTurnaway> {
 public:
  // The socket is moved in. Done runs once, from Close, and TurnAway uses it to give back its
  // count.
  TTurnaway(tcp::socket socket, std::function<void()> done)
      : Socket(std::move(socket)), Timer(Socket.get_executor()), Done(std::move(done)) {}

  // Start must be called on an object held by a shared_ptr. The captured self keeps the object
  // alive until its last handler returns. The one-second timer bounds the whole exchange: when it
  // fires, Close ends the write or the drain. The line is static, so its buffer outlives every
  // async_write.
  void Start() {
    static const std::string Line = FormatMessage(ByeMessage(TByeReason::Busy)) + '\n';
    Timer.expires_after(1s);
    Timer.async_wait([self = shared_from_this()](std::error_code error) {
      if (!error) self->Close();
    });
    asio::async_write(Socket, asio::buffer(Line),
                      [self = shared_from_this()](std::error_code error, std::size_t) {
                        // On success, the send side is half-closed, so the guest reads the BYE and
                        // then the end of the stream.
                        if (error) return self->Close();
                        std::error_code ignored;
                        self->Socket.shutdown(tcp::socket::shutdown_send, ignored);
                        self->Drain();
                      });
  }

 private:
  // Reads until the guest's FIN, so that unread bytes do not turn our close into a reset that
  // could overtake the BYE.
  void Drain() {
    Socket.async_read_some(asio::buffer(Buffer),
                           [self = shared_from_this()](std::error_code error, std::size_t bytes) {
                             self->Drained += bytes;
                             // The drain stops at end of stream, on any error, or once more than
                             // 4096 bytes have come in, whichever happens first.
                             if (error || self->Drained > 4096) return self->Close();
                             self->Drain();
                           });
  }
  // Close can be reached from the timer, the write or the drain. Closed makes it run once, so Done
  // lowers Turnaways only once. Cancelling the timer ends its wait with an error, which that
  // handler ignores.
  void Close() {
    if (Closed) return;
    Closed = true;
    std::error_code ignored;
    Timer.cancel();
    Socket.close(ignored);
    Done();
  }

  tcp::socket Socket;
  asio::steady_timer Timer;
  std::function<void()> Done;
  std::array<char, 256> Buffer{};
  std::size_t Drained = 0;
  bool Closed = false;
};

// Joining: resolving (names only) and connecting, bounded by a timer.
struct TAttempt {
  // The timer, the resolver and the connect handlers all share one attempt. Over lets only the
  // first of them to finish count. Why is "timed out" when the timer cut the attempt short.
  explicit TAttempt(asio::io_context& io) : Socket(io), Resolver(io), Timer(io) {}
  tcp::socket Socket;
  tcp::resolver Resolver;
  asio::steady_timer Timer;
  std::string Why;  // set when the attempt is cut short: why
  bool Over = false;
};

// Builds an event of the given kind; every other field keeps its default value.
TNetEvent Event(TNetEventKind kind) {
  TNetEvent event;
  event.Kind = kind;
  return event;
}

}  // namespace

// Handler lives behind a shared_ptr to const, so each delivery captures only the pointer. Alive is
// the flag that TNetwork also holds.
struct TNetwork::TImpl {
  TImpl(TNetConfig config, TPoster poster, TNetHandler handler, std::shared_ptr<bool> alive)
      : Config(std::move(config)),
        Poster(std::move(poster)),
        Handler(std::make_shared<const TNetHandler>(std::move(handler))),
        Alive(std::move(alive)) {}

  void Run();
  void Emit(TNetEvent event);
  void RetryBacklog();
  bool Deliver(const TNetEvent& event);
  // With no link, the command is dropped.
  void Command(const std::function<void(TSession&)>& command) {
    if (Link) Link->Command(command);
  }
  // While this holds, Accept turns guests away and Join does nothing.
  bool GameOn() const { return (Link && !Link->Over()) || Attempt; }

  void Host(std::uint16_t port);
  std::error_code Listen(const tcp::endpoint& endpoint);
  void StopHosting();
  void Accept();
  void TurnAway(tcp::socket socket);
  void Join(const std::string& host, std::uint16_t port);
  void Connected(const std::shared_ptr<TAttempt>& attempt, std::error_code error);
  void Begin(tcp::socket socket, TRole role);
  void Leave(TByeReason reason);
  void Stop();
  TDiscovery* Discover();

  // The hint of one matches the single thread that runs Io. Work keeps run from returning while no
  // work is pending, until Stop resets it.
  asio::io_context Io{1};
  asio::executor_work_guard<asio::io_context::executor_type> Work{Io.get_executor()};
  TNetConfig Config;
  TPoster Poster;
  std::shared_ptr<const TNetHandler> Handler;
  std::shared_ptr<bool> Alive;
  tcp::acceptor Acceptor{Io};
  asio::steady_timer AcceptRetry{Io};
  std::shared_ptr<TPeerLink> Link;
  std::shared_ptr<TAttempt> Attempt;
  std::unique_ptr<TDiscovery> Discovery;
  std::deque<TNetEvent> Backlog;
  asio::steady_timer BacklogTimer{Io};
  asio::steady_timer StopTimer{Io};
  // Ensures at most one wait on BacklogTimer is pending at a time.
  bool RetryArmed = false;
  int Turnaways = 0;
  // Set by Stop. After that, Emit and the backlog retries drop events.
  bool Stopping = false;
  std::thread Thread;
};

// run returns normally only after Io.stop, or once no work is left after Work is reset. An
// exception thrown by a handler leaves run, and the loop enters run again.
void TNetwork::TImpl::Run() {
  for (;;) {
    try {
      Io.run();
      return;
    } catch (const std::exception&) {
      // A handler that failed (out of memory) takes no more than its own step with it.
    }
  }
}

// Poster's bool says whether the game's queue took the closure. The closure checks Alive on the
// game's thread, so it does nothing once the destructor has cleared the flag.
bool TNetwork::TImpl::Deliver(const TNetEvent& event) {
  return Poster([alive = Alive, handler = Handler, event] {
    if (*alive) (*handler)(event);
  });
}

// An event goes straight through only while the backlog is empty, so a new event never overtakes
// older ones. When the backlog is full, the new event is dropped, but a retry is still armed.
void TNetwork::TImpl::Emit(TNetEvent event) {
  if (Stopping) return;
  if (Backlog.empty() && Deliver(event)) return;
  // The game's queue is full: keep the order, and offer them again shortly.
  if (Backlog.size() < MaxBacklog) Backlog.push_back(std::move(event));
  RetryBacklog();
}

// Every 20 ms it delivers events from the front until the poster refuses, and arms again while any
// remain. Stop's cancel makes error nonzero, which ends the retries.
void TNetwork::TImpl::RetryBacklog() {
  if (RetryArmed) return;
  RetryArmed = true;
  BacklogTimer.expires_after(20ms);
  BacklogTimer.async_wait([this](std::error_code error) {
    RetryArmed = false;
    if (error || Stopping) return;
    while (!Backlog.empty() && Deliver(Backlog.front())) Backlog.pop_front();
    if (!Backlog.empty()) RetryBacklog();
  });
}

// Discovery is created on first use, and only when the config enables it. Otherwise this returns
// null, and callers skip announcing and browsing. The listener's callbacks turn reports into
// events through Emit.
TDiscovery* TNetwork::TImpl::Discover() {
  if (!Config.Discovery) return nullptr;
  if (!Discovery) {
    TDiscoveryListener listener;
    listener.Unavailable = [this](const std::string& reason) {
      TNetEvent event = Event(TNetEventKind::DiscoveryUnavailable);
      event.Detail = reason;
      Emit(std::move(event));
    };
    listener.Found = [this](const std::vector<TFoundGame>& games) {
      TNetEvent event = Event(TNetEventKind::GamesFound);
      event.Games = games;
      Emit(std::move(event));
    };
    Discovery = std::make_unique<TAvahiDiscovery>(Io, std::move(listener));
  }
  return Discovery.get();
}

// The first close drops any earlier acceptor. Failures of the two set_option calls are not
// checked, because bind overwrites error; only open, bind and listen decide the result.
std::error_code TNetwork::TImpl::Listen(const tcp::endpoint& endpoint) {
  std::error_code error;
  Acceptor.close(error);
  Acceptor.open(endpoint.protocol(), error);
  if (error) return error;
  Acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  // One socket for both families where the system allows it.
  if (endpoint.protocol() == tcp::v6()) Acceptor.set_option(asio::ip::v6_only(false), error);
  Acceptor.bind(endpoint, error);
  if (!error) Acceptor.listen(asio::socket_base::max_listen_connections, error);
  // On failure the acceptor is closed, so it is left either listening or closed.
  if (error) {
    std::error_code ignored;
    Acceptor.close(ignored);
  }
  return error;
}

// Any earlier hosting stops first. With no ListenAddress, it tries IPv6 on all interfaces, then
// IPv4. A configured address must be numeric for make_address, or HostFailed carries the parse
// error. A port of 0 lets the system choose, and Listening reports and announces the port actually
// bound.
void TNetwork::TImpl::Host(std::uint16_t port) {
  StopHosting();
  std::error_code error;
  if (Config.ListenAddress.empty()) {
    error = Listen(tcp::endpoint(tcp::v6(), port));
    if (error) error = Listen(tcp::endpoint(tcp::v4(), port));  // a system without IPv6
  } else {
    const asio::ip::address address = asio::ip::make_address(Config.ListenAddress, error);
    if (!error) error = Listen(tcp::endpoint(address, port));
  }
  if (error) {
    TNetEvent event = Event(TNetEventKind::HostFailed);
    event.Port = port;
    event.Detail = error.message();
    return Emit(std::move(event));
  }
  TNetEvent event = Event(TNetEventKind::Listening);
  event.Port = Acceptor.local_endpoint(error).port();
  const std::uint16_t listening = event.Port;
  Emit(std::move(event));
  if (TDiscovery* discovery = Discover()) discovery->Announce(Config.Name, listening);
  Accept();
}

// Closing the acceptor ends its pending accept with operation_aborted. A link already running is
// not touched.
void TNetwork::TImpl::StopHosting() {
  std::error_code ignored;
  Acceptor.close(ignored);
  AcceptRetry.cancel();
  if (Discovery) Discovery->Withdraw();
}

// Each accepted socket is followed by another accept. The loop ends when the acceptor is closed.
void TNetwork::TImpl::Accept() {
  Acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted || !Acceptor.is_open()) return;
    if (error) {
      // Out of descriptors, most likely: try again a little later rather than spin.
      AcceptRetry.expires_after(100ms);
      AcceptRetry.async_wait([this](std::error_code e) {
        if (!e && Acceptor.is_open()) Accept();
      });
      return;
    }
    if (GameOn()) {
      TurnAway(std::move(socket));
    } else {
      Begin(std::move(socket), TRole::Host);
    }
    Accept();
  });
}

void TNetwork::TImpl::TurnAway(tcp::socket socket) {
  // At the cap, the socket is destroyed when this returns, closing it without a BYE.
  if (Turnaways >= MaxTurnaways) return;  // the socket closes here
  ++Turnaways;
  // Only the handlers own the TTurnaway. Done captures this to lower the count.
  std::make_shared<TTurnaway>(std::move(socket), [this] { --Turnaways; })->Start();
}

// An error from remote_endpoint is not checked; the address is then whatever the call returned.
// Connected is emitted before Start, so the game hears of the connection before any of the link's
// events. The host asks its player first only when AskHost is set.
void TNetwork::TImpl::Begin(tcp::socket socket, TRole role) {
  TNetEvent connected = Event(TNetEventKind::Connected);
  std::error_code error;
  asio::ip::address peer = socket.remote_endpoint(error).address();
  // An IPv4 guest of the dual-stack listener, named as IPv4.
  if (peer.is_v6() && peer.to_v6().is_v4_mapped()) {
    // An IPv4-mapped IPv6 address becomes its plain IPv4 form.
    peer = asio::ip::make_address_v4(asio::ip::v4_mapped, peer.to_v6());
  }
  connected.Address = peer.to_string();
  auto link = std::make_shared<TPeerLink>(
      std::move(socket),
      TSession(role, Config.Name, Config.Rules, role == TRole::Host && Config.AskHost),
      Config.Silence, Config.Greeting, [this](TNetEvent event) { Emit(std::move(event)); });
  TPeerLink* raw = link.get();
  // The pointer comparison keeps an older link that finishes late from clearing a newer one. While
  // stopping, the last link to finish stops Io before the grace timer does.
  link->OnFinished([this, raw] {
    if (Link.get() == raw) Link.reset();
    if (Stopping && !Link) Io.stop();
  });
  Link = std::move(link);
  Emit(std::move(connected));
  Link->Start();
}

// The attempt is stored in Attempt, so Leave and Stop can cut it short, and is also captured by
// its handlers. When Config.Silence runs out, the timer sets Why and cancels the resolve or closes
// the socket. The pending handler then fails and Connected reports "timed out".
void TNetwork::TImpl::Join(const std::string& host, std::uint16_t port) {
  if (GameOn()) return;
  auto attempt = std::make_shared<TAttempt>(Io);
  Attempt = attempt;
  attempt->Timer.expires_after(Config.Silence);
  attempt->Timer.async_wait([attempt](std::error_code error) {
    if (error || attempt->Over) return;
    attempt->Why = "timed out";
    attempt->Resolver.cancel();
    std::error_code ignored;
    attempt->Socket.close(ignored);
  });
  std::error_code error;
  // A numeric host connects directly. A name is resolved, and async_connect then tries the
  // resulting endpoints in turn.
  const asio::ip::address address = asio::ip::make_address(host, error);
  if (!error) {
    // An address needs no resolver (and no resolver's thread).
    attempt->Socket.async_connect(tcp::endpoint(address, port),
                                  [this, attempt](std::error_code e) { Connected(attempt, e); });
    return;
  }
  attempt->Resolver.async_resolve(
      host, std::to_string(port),
      [this, attempt](std::error_code e, const tcp::resolver::results_type& endpoints) {
        if (e || attempt->Over) return Connected(attempt, e ? e : asio::error::operation_aborted);
        asio::async_connect(
            attempt->Socket, endpoints,
            [this, attempt](std::error_code e2, const tcp::endpoint&) { Connected(attempt, e2); });
      });
}

// Attempt is cleared only if it still holds this attempt. A success on a socket that is already
// closed, for example by Leave or the timer, counts as aborted. An abort with no Why means the
// player left, which is reported as Quit. Anything else is ConnectFailed, carrying Why or the
// system's message.
void TNetwork::TImpl::Connected(const std::shared_ptr<TAttempt>& attempt, std::error_code error) {
  if (attempt->Over) return;
  attempt->Over = true;
  attempt->Timer.cancel();
  if (Attempt == attempt) Attempt.reset();
  if (!error && !attempt->Socket.is_open()) error = asio::error::operation_aborted;
  if (!error) return Begin(std::move(attempt->Socket), TRole::Guest);
  TNetEvent event = Event(TNetEventKind::Closed);
  if (attempt->Why.empty() && error == asio::error::operation_aborted) {
    event.Close = TCloseReason::Quit;  // the player left before it connected
  } else {
    event.Close = TCloseReason::ConnectFailed;
    event.Detail = attempt->Why.empty() ? error.message() : attempt->Why;
  }
  Emit(std::move(event));
}

// During a join this cuts the attempt short, and Connected then emits Closed with Quit. Otherwise
// the session leaves with the given reason.
void TNetwork::TImpl::Leave(TByeReason reason) {
  if (Attempt) {
    const std::shared_ptr<TAttempt> attempt = Attempt;
    attempt->Resolver.cancel();
    std::error_code ignored;
    attempt->Socket.close(ignored);
    return;  // its handler tells the game
  }
  Command([reason](TSession& session) { session.Leave(reason); });
}

// Runs on the network thread, posted by the destructor. Setting Over silences the attempt's
// handlers. Once Work is released, run can end when nothing is left. With no link, Io stops at
// once. Otherwise the link is told to quit and gets StopGrace, 500 ms, unless its own finish stops
// Io sooner.
void TNetwork::TImpl::Stop() {
  Stopping = true;
  StopHosting();
  Discovery.reset();
  BacklogTimer.cancel();
  if (Attempt) {
    Attempt->Over = true;
    Attempt->Resolver.cancel();
    std::error_code ignored;
    Attempt->Socket.close(ignored);
    Attempt->Timer.cancel();
    Attempt.reset();
  }
  Work.reset();
  if (!Link) return Io.stop();
  Link->Command([](TSession& session) { session.Leave(TByeReason::Quit); });
  StopTimer.expires_after(StopGrace);
  StopTimer.async_wait([this](std::error_code error) {
    if (!error) Io.stop();
  });
}

// Alive exists before the TImpl that shares it, and the thread starts only once Impl is complete.
TNetwork::TNetwork(TNetConfig config, TPoster poster, TNetHandler handler)
    : Alive(std::make_shared<bool>(true)) {
  Impl = std::make_unique<TImpl>(std::move(config), std::move(poster), std::move(handler), Alive);
  Impl->Thread = std::thread([impl = Impl.get()] { impl->Run(); });
}

// Alive is cleared before anything else, so deliveries already queued on the game's thread do
// nothing. join then waits for Run to return, which Stop arranges.
TNetwork::~TNetwork() {
  *Alive = false;
  asio::post(Impl->Io, [impl = Impl.get()] { impl->Stop(); });
  Impl->Thread.join();
}

void TNetwork::Host(std::uint16_t port) {
  asio::post(Impl->Io, [impl = Impl.get(), port] { impl->Host(port); });
}

void TNetwork::StopHosting() {
  asio::post(Impl->Io, [impl = Impl.get()] { impl->StopHosting(); });
}

// Begin reads Config.Rules when it builds the next session.
void TNetwork::SetRules(const TRules& rules) {
  asio::post(Impl->Io, [impl = Impl.get(), rules] { impl->Config.Rules = rules; });
}

void TNetwork::Join(const std::string& host, std::uint16_t port) {
  asio::post(Impl->Io, [impl = Impl.get(), host, port] { impl->Join(host, port); });
}

// The fleet is captured by value in the closure. MakeSalt is called on the network thread, once
// per call.
void TNetwork::PlaceFleet(const std::vector<TShip>& fleet) {
  asio::post(Impl->Io, [impl = Impl.get(), fleet] {
    impl->Command([&fleet](TSession& session) { session.PlaceFleet(fleet, MakeSalt()); });
  });
}

void TNetwork::Shoot(TPoint cell) {
  asio::post(Impl->Io, [impl = Impl.get(), cell] {
    impl->Command([cell](TSession& session) { session.Shoot(cell); });
  });
}

void TNetwork::Again() {
  asio::post(Impl->Io,
             [impl = Impl.get()] { impl->Command([](TSession& session) { session.Again(); }); });
}

void TNetwork::AnswerGuest(bool accept) {
  asio::post(Impl->Io, [impl = Impl.get(), accept] {
    impl->Command([accept](TSession& session) { session.AnswerGuest(accept); });
  });
}

void TNetwork::Leave(TByeReason reason) {
  asio::post(Impl->Io, [impl = Impl.get(), reason] { impl->Leave(reason); });
}

// Does nothing when discovery is disabled in the config.
void TNetwork::Browse(bool on) {
  asio::post(Impl->Io, [impl = Impl.get(), on] {
    if (TDiscovery* discovery = impl->Discover()) discovery->Browse(on);
  });
}

}  // namespace kravelon
