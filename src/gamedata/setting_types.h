#pragma once

#include "engine/core/enum_names.h"

namespace soccer {

ENGINE_ENUM(LocalizationType, EN, ZHS, ZHT, JP, KR, FR, IT, ES, GER);

// Very easy, easy, normal, hard, very hard.
ENGINE_ENUM(Enum_GameDifficulty, 超易, 容易, 普通, 难, 超难);

// The network line preferred for online play.
ENGINE_ENUM(Enum_NetWorkOperator, AUTO, DX, WT, LTE);

// Cartoon, or plain shading.
ENGINE_ENUM(AvatarStyle, 卡通, 普通);

}  // namespace soccer
