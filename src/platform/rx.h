// Reactive primitives the app builds its start-up wiring and SDK handlers on.
//
// - Subscription: a handle that releases its registration when destroyed.
// - CompositeSubscription: a collection of subscriptions released together.
// - Subject: a hot, value-less signal without replay; delivery is synchronous
//   and in subscription order, and a subscriber may leave during delivery.
// - Zip: the pairwise join of two signals (one queue per side).
// - Event<Args...>: a multicast SDK event whose handlers are subscriptions;
//   it may be raised from any thread.
// - Action: a callback property, combined with += and taken apart with -= by
//   the identity (target, operation) of a listener, called in order of adding.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace rx {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
  Subscription(Subscription&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Dispose();
      release_ = std::exchange(other.release_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Dispose(); }

  void Dispose() {
    if (auto release = std::exchange(release_, nullptr)) release();
  }
  bool active() const { return static_cast<bool>(release_); }

 private:
  std::function<void()> release_;
};

class CompositeSubscription {
 public:
  void Add(Subscription subscription) { items_.push_back(std::move(subscription)); }
  // Releases every held subscription, in the order they were added.
  void Dispose() {
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items) item.Dispose();
  }
  std::size_t size() const { return items_.size(); }
  ~CompositeSubscription() { Dispose(); }

 private:
  std::vector<Subscription> items_;
};

// Anything a value-less handler can subscribe to.
class Observable {
 public:
  virtual ~Observable() = default;
  virtual Subscription Subscribe(std::function<void()> handler) = 0;
};

namespace detail {

// Shared list of handlers. Delivery works on a snapshot, and each entry
// carries a live flag, so that handlers added or removed during a delivery
// neither invalidate the loop nor get called after their removal.
template <class... Args>
class HandlerList : public std::enable_shared_from_this<HandlerList<Args...>> {
 public:
  struct Entry {
    std::function<void(Args...)> handler;
    bool live = true;
  };

  Subscription Add(std::function<void(Args...)> handler) {
    auto entry = std::make_shared<Entry>(Entry{std::move(handler)});
    {
      std::lock_guard lock(mutex_);
      entries_.push_back(entry);
    }
    std::weak_ptr<HandlerList> weak = this->shared_from_this();
    return Subscription([weak, entry] {
      if (auto list = weak.lock()) list->Remove(entry);
    });
  }

  void Raise(Args... args) {
    std::unique_lock lock(mutex_);
    auto snapshot = entries_;
    for (auto& entry : snapshot) {
      if (entry->live) entry->handler(args...);
    }
  }

  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
  }

 private:
  void Remove(const std::shared_ptr<Entry>& entry) {
    std::lock_guard lock(mutex_);
    entry->live = false;
    entries_.erase(std::remove(entries_.begin(), entries_.end(), entry), entries_.end());
  }

  // Recursive: a handler may subscribe or unsubscribe during delivery, and
  // a removal from another thread waits until a delivery in flight is done.
  mutable std::recursive_mutex mutex_;
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace detail

class Subject : public Observable {
 public:
  Subject() : handlers_(std::make_shared<detail::HandlerList<>>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  Subscription Subscribe(std::function<void()> handler) override { return handlers_->Add(std::move(handler)); }
  void OnNext() { handlers_->Raise(); }
  std::size_t subscriberCount() const { return handlers_->size(); }

 private:
  std::shared_ptr<detail::HandlerList<>> handlers_;
};

// The pairwise join of two signals: the n-th signal of the left side pairs
// with the n-th of the right side, whatever their order. Subscribing
// subscribes to the left side first, then to the right side.
class Zip : public Observable {
 public:
  Zip(Observable& left, Observable& right) : left_(left), right_(right) {}

  Subscription Subscribe(std::function<void()> handler) override {
    struct State {
      std::function<void()> handler;
      long left = 0;
      long right = 0;
      Subscription leftSubscription;
      Subscription rightSubscription;
      void Drain() {
        while (left > 0 && right > 0) {
          --left;
          --right;
          handler();
        }
      }
    };
    auto state = std::make_shared<State>();
    state->handler = std::move(handler);
    std::weak_ptr<State> weak = state;
    state->leftSubscription = left_.Subscribe([weak] {
      if (auto s = weak.lock()) {
        ++s->left;
        s->Drain();
      }
    });
    state->rightSubscription = right_.Subscribe([weak] {
      if (auto s = weak.lock()) {
        ++s->right;
        s->Drain();
      }
    });
    return Subscription([state]() mutable {
      state->leftSubscription.Dispose();
      state->rightSubscription.Dispose();
      state.reset();
    });
  }

 private:
  Observable& left_;
  Observable& right_;
};

template <class... Args>
class Event {
 public:
  Event() : handlers_(std::make_shared<detail::HandlerList<Args...>>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler) {
    return handlers_->Add(std::move(handler));
  }
  void Raise(Args... args) { handlers_->Raise(args...); }
  std::size_t handlerCount() const { return handlers_->size(); }

 private:
  std::shared_ptr<detail::HandlerList<Args...>> handlers_;
};

// A callback property: a multicast callback without arguments.
class Action {
 public:
  // One listener: an operation bound to its target, with the identity by
  // which it is removed again.
  class Listener {
   public:
    template <class T>
    Listener(T* target, void (T::*operation)())
        : target_(target), call_([target, operation] { (target->*operation)(); }) {
      static_assert(sizeof(operation) <= sizeof(Key), "member pointer larger than expected");
      std::memcpy(key_.data(), &operation, sizeof(operation));
      keySize_ = sizeof(operation);
    }
    bool SameAs(const Listener& other) const {
      return target_ == other.target_ && keySize_ == other.keySize_ &&
             std::memcmp(key_.data(), other.key_.data(), keySize_) == 0;
    }
    void operator()() const { call_(); }

   private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    const void* target_;
    Key key_{};
    std::size_t keySize_ = 0;
    std::function<void()> call_;
  };

  Action& operator+=(Listener listener) {
    listeners_.push_back(std::move(listener));
    return *this;
  }
  // Removes the last registration with the same identity, as removing one
  // registration of a combined callback does; no match changes nothing.
  Action& operator-=(const Listener& listener) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      if (it->SameAs(listener)) {
        listeners_.erase(std::next(it).base());
        break;
      }
    }
    return *this;
  }
  // Calls a snapshot, so that listeners changed during the call take effect
  // from the next raise on.
  void operator()() const {
    auto snapshot = listeners_;
    for (auto& listener : snapshot) listener();
  }
  bool empty() const { return listeners_.empty(); }
  std::size_t size() const { return listeners_.size(); }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace rx
