#pragma once

/// A screen or popup the back key can close. Implementers are components: they join
/// AndroidBackBtn when they become active and leave it when they become inactive, and
/// Close() does what their own close button does (a second call does nothing).
class IAndroidBackBtn {
public:
    virtual ~IAndroidBackBtn() = default;
    virtual void Close() = 0;
};
