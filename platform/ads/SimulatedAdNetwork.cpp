#include "platform/ads/SimulatedAdNetwork.h"

#include <cmath>

#include "platform/ads/detail/AdHandles.h"
#include "platform/ads/detail/AdNetworkCore.h"
#include "platform/core/Check.h"

namespace duv {

namespace {

// A browser page gets threads only with SharedArrayBuffer and cross-origin isolation headers, which a plain
// page does not have: there the network always notifies on the main thread, whatever the settings say.
AdSettings ForThisPlatform(AdSettings settings) {
#ifdef __EMSCRIPTEN__
  settings.network.workerThread = false;
#endif
  return settings;
}

}  // namespace

// settings_ is declared before core_, so the core is built from the settings already adjusted for
// the platform. Core and constructor thus agree on the mode: a core in worker mode with no thread
// would never deliver a notification. The thread starts in the body, once the members it relies on
// exist.
SimulatedAdNetwork::SimulatedAdNetwork(const AdSettings& settings)
    : settings_(ForThisPlatform(settings)),
      core_(std::make_shared<ads_detail::AdNetworkCore>(settings_)),
      manager_(std::make_shared<AndroidAdManager>()) {
  // The worker gets the core by plain pointer: the destructor joins it before the core can go.
  if (settings_.network.workerThread) worker_ = std::thread([core = core_.get()] { core->RunWorker(); });
}

// Stop() has to come before join(): the worker leaves its loop only when it sees the stop flag, so
// joining first would wait forever. A listener call already running is allowed to finish.
SimulatedAdNetwork::~SimulatedAdNetwork() {
  core_->Stop();
  if (worker_.joinable()) worker_.join();
}

AdRequestBuilder SimulatedAdNetwork::NewRequest() const {
  return AdRequestBuilder(core_->acceptsRequests());
}

void SimulatedAdNetwork::SetSplashFallback(const SplashFallback& fallback) {
  core_->SetSplashFallback(fallback);
}

std::shared_ptr<SplashAd> SimulatedAdNetwork::LoadSplash(const AdRequest& request,
                                                         std::shared_ptr<SplashLoadListener> listener,
                                                         double timeoutSeconds) {
  // A handle is returned even for a load that will fail, because the outcome arrives later through
  // the listener. Until the ad is ready, IsReady() on the handle is false and a show reports
  // kNotReady.
  auto id = core_->LoadSplash(request, std::move(listener), timeoutSeconds);
  return std::make_shared<ads_detail::SimulatedSplashAd>(core_, id);
}

void SimulatedAdNetwork::LoadBanner(const AdRequest& request, std::shared_ptr<BannerLoadListener> load,
                                    std::shared_ptr<BannerShowListener> show) {
  core_->LoadBanner(request, std::move(load), std::move(show));
}

void SimulatedAdNetwork::DestroyBanner() {
  core_->DestroyBanner();
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::LoadRewarded(const AdRequest& request,
                                                             std::shared_ptr<RewardedLoadListener> listener) {
  // The network calls it later, maybe from its worker thread, where a null one could not be reported.
  DUV_CHECK(listener != nullptr, "a rewarded load without a listener");
  auto id = core_->LoadRewarded(request, std::move(listener));
  return std::make_shared<ads_detail::SimulatedRewardedAd>(core_, id);
}

std::shared_ptr<FullScreenAd> SimulatedAdNetwork::LoadFullScreen(
    const AdRequest& request, std::shared_ptr<FullScreenLoadListener> listener) {
  auto id = core_->LoadFullScreen(request, std::move(listener));
  return std::make_shared<ads_detail::SimulatedFullScreenAd>(core_, id);
}

std::shared_ptr<AndroidAdManager> SimulatedAdNetwork::GetAndroidAdManager() {
  core_->NoteManagerFetch();
  return manager_;
}

void SimulatedAdNetwork::Advance(double dtSeconds) {
  // Zero, negative and NaN steps all become 0, which moves no time but still delivers what is due.
  // A step of 0.016 becomes 16,000,000 ns.
  core_->Advance(dtSeconds > 0 ? std::llround(dtSeconds * 1e9) : 0);
}

void SimulatedAdNetwork::SetClockPaused(bool paused) {
  core_->SetClockPaused(paused);
}

double SimulatedAdNetwork::NowSeconds() const {
  return core_->NowSeconds();
}

bool SimulatedAdNetwork::CloseShownAd() {
  const bool closed = core_->CloseShownAd();
  // Runs on the caller's thread after the core call has returned; the app's "closed" notification
  // is only queued at this point.
  if (closed && tap_) tap_("close", 1);
  return closed;
}
bool SimulatedAdNetwork::ClickShownAd() {
  return core_->ClickShownAd();
}
bool SimulatedAdNetwork::ClickBanner() {
  return core_->ClickBanner();
}
bool SimulatedAdNetwork::DismissBanner() {
  return core_->DismissBanner();
}
AdScreenState SimulatedAdNetwork::Screen() const {
  return core_->Screen();
}

void SimulatedAdNetwork::SetFillRate(double rate) {
  core_->SetFillRate(rate);
  // Passes on the rate as given, not as clamped: 2 is reported as 2 while the core uses 1.
  if (tap_) tap_("fill", rate);
}
void SimulatedAdNetwork::SetLoadLatency(double seconds) {
  core_->SetLoadLatency(seconds);
}
void SimulatedAdNetwork::SetRefuseRequests(bool refuse) {
  core_->SetRefuseRequests(refuse);
}
void SimulatedAdNetwork::FailNextShow(AdKind kind, ShowFault fault) {
  core_->FailNextShow(kind, fault);
}

std::vector<AdLoadRecord> SimulatedAdNetwork::Loads() const {
  return core_->Loads();
}
std::vector<AdShowRecord> SimulatedAdNetwork::Shows() const {
  return core_->Shows();
}
std::optional<SplashFallback> SimulatedAdNetwork::splashFallback() const {
  return core_->splashFallback();
}
int SimulatedAdNetwork::bannerDestroyCount() const {
  return core_->bannerDestroyCount();
}
int SimulatedAdNetwork::adManagerFetchCount() const {
  return core_->adManagerFetchCount();
}

}  // namespace duv
