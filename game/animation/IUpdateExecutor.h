#pragma once

/// Something the per-frame driver calls once a frame while it is registered.
class IUpdateExecutor {
public:
    virtual ~IUpdateExecutor() = default;
    virtual void MyUpdate() = 0;
};
