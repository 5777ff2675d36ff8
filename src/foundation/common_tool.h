#pragma once

// The everyday parts of `CommonTool`. The heavier ones are in "foundation/tools/json.h",
// "foundation/tools/captures.h" and, for records, "net/protobuf/codec.h".
#include "foundation/tools/bytes.h"
#include "foundation/tools/folders.h"
#include "foundation/tools/scene_objects.h"
#include "foundation/tools/time.h"
#include "foundation/tools/vectors.h"
