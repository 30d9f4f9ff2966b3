// What threads other than the user-interface thread may know of the ports:
// for each port its name, whether it is enabled, the kind it is set up for
// and its shared state. The ports publish every change of these on the
// user-interface thread; any thread reads copies.
//
// A copy holds the state alive, so a reader may still use it after the port
// has let it go; its worker has ended then, and the state no longer changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TDeviceState;

struct TPublishedPort {
  int portNumber = -1;
  std::string label;  // "COM3", UTF-8
  bool enabled = false;
  // The product-type code of the kind the port is set up for.
  uint8_t device = 0;
  // The kind's state while the port is enabled, else none.
  std::shared_ptr<TDeviceState> state;
};

class TPortDirectory {
 public:
  TPortDirectory() = default;
  TPortDirectory(const TPortDirectory&) = delete;
  TPortDirectory& operator=(const TPortDirectory&) = delete;

  // Any thread: every port published, in port order.
  std::vector<TPublishedPort> Entries() const;
  // Any thread: the port whose label is `label`, in any letter case; false
  // when no port has it.
  bool Find(const std::string& label, TPublishedPort& entry) const;

  // The port's entry has changed (user-interface thread).
  void Publish(const TPublishedPort& entry);
  // Told after every change, on the thread that published it and with the
  // directory's lock held: it must return at once and must not read the
  // directory. An empty function tells nobody.
  void SetObserver(std::function<void()> observer);

 private:
  mutable std::mutex mutex;
  std::vector<TPublishedPort> entries;  // indexed by port number
  std::function<void()> observer;
};
