#pragma once

/// Sign-in: once per calendar day, rewards from a repeating seven-day table.
class SigninController {
public:
    /// Gold of each day in the cycle.
    static constexpr int rewardArr[7] = {200, 300, 500, 600, 700, 800, 1000};
    /// Set when the start screen opens the sign-in screen by itself.
    static inline bool isAutoOpenSigninUI = false;

    /// True if never signed in, or today's date text sorts after the last sign-in date.
    static bool GetIsCanSignin();
    /// Gold of the sign-in that made `signinProgress` equal to `progress` (1 = first day).
    static int RewardForProgress(int progress, bool isDouble);
    /// Normal gold of the next sign-in.
    static int NextReward();
    /// Signs in for today and pays in one step, so the day is taken only when it is paid; the
    /// caller saves progress. Returns the gold added, or -1 when today is already taken.
    static int Signin(bool isDouble);
};
