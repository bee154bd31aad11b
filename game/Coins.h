#pragma once
// The coin balance is a 32-bit signed number that may go negative. Every writer
// of it (purchases, the coin-adjust commands, level rewards, the rewarded ad)
// changes it through addCoins, which stops at the type's ends instead of wrapping
// round: a wrapped balance would turn a rich player broke or a debt into riches.
#include <cstdint>
#include <limits>

constexpr std::int32_t addCoins(std::int32_t balance, std::int64_t amount)
{
    const std::int64_t sum = std::int64_t(balance) + amount;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(sum);
}
