/*
 * Holds the ports as owned pointers and links each to this list on Add, so it can reach the kinds,
 * host, directory, notifier and log. Timer ticks, state changes and shutdown pass through this
 * list to every port.
 */
#include "pomrik_port_array.h"

TPomrikPortArray::TPomrikPortArray(const TCtrlDeviceArray& kinds) : kinds(kinds) {}

TPomrikPortArray::~TPomrikPortArray() { Clear(); }

void TPomrikPortArray::Add(TPomrikPort* port) {
  if (port == nullptr) return;
  // The owner is set before Publish, which returns at once without one.
  port->owner = this;
  ports.emplace_back(port);
  port->Publish();
}

TPomrikPort* TPomrikPortArray::Item(size_t index) const {
  return index < ports.size() ? ports[index].get() : nullptr;
}

void TPomrikPortArray::Clear() {
  // Shutdown comes first, so each worker is joined before its port and state are destroyed.
  Shutdown();
  ports.clear();
}

void TPomrikPortArray::OnStateChanged(int portNumber) {
  for (const auto& port : ports)
    if (port->GetPortNumber() == portNumber && port->IsEnabled()) port->OnStateChanged();
}

void TPomrikPortArray::OnTimer() {
  for (const auto& port : ports)
    if (port->IsEnabled()) port->OnTimer();
}

void TPomrikPortArray::RequestWorkerStops() {
  for (const auto& port : ports) port->RequestWorkerStop();
}

bool TPomrikPortArray::AnyWorkerRunning() const {
  for (const auto& port : ports)
    if (port->IsWorkerRunning()) return true;
  return false;
}

void TPomrikPortArray::Shutdown() {
  // All at once: the workers wind down in parallel, not one after the other.
  RequestWorkerStops();
  // Every worker was already asked to stop, so these joins overlap; panels and states go only
  // after all have ended.
  for (const auto& port : ports) port->WaitForWorker();
  for (const auto& port : ports) port->Shutdown();
}
