/*
 * Creates the bus on first use, with NameOf to name its integer keys.
 */
#include "foundation/ComEventCenter.h"

EventBus& ComEventCenter::Bus() {
  static EventBus bus("EventCallBack", [](int key) { return NameOf(static_cast<ComEventTypeEnum>(key)); });
  return bus;
}
