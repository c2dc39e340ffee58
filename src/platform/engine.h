// Everything the app needs of the player that runs it: screen objects and
// components, step functions, UI elements, the registry of component types,
// local reads, files, the log and the system.
#pragma once

#include "platform/engine/app.h"
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/core.h"
#include "platform/engine/file_copy.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/picture.h"
#include "platform/engine/read_request.h"
#include "platform/engine/registry.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui.h"
