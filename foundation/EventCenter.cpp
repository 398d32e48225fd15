/*
 * Creates one shared bus on the first Bus() call and labels its keys through NameOf().
 */
#include "foundation/EventCenter.h"

EventBus& EventCenter::Bus() {
  static EventBus bus("CallBack", [](int key) { return NameOf(static_cast<EventTypeEnum>(key)); });
  return bus;
}
