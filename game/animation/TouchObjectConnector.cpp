#include "game/animation/TouchObjectConnector.h"

#include "game/animation/TouchManager.h"

TouchObjectConnector::~TouchObjectConnector() {
    TouchManager::Dispose(this);
    unsubscribe();
}

void TouchObjectConnector::SetTarget(TouchObject* targetObj) {
    TargetObj = targetObj;
    if (!token_ && TouchObj) token_ = TouchObj->OnTocuh.add([this] { OnTouch(); });
}

void TouchObjectConnector::OnTouch() {
    TouchManager::Add(this);
    if (TargetObj) TargetObj->StartBefore();
}

void TouchObjectConnector::Move(engine::Vec3 pos) {
    if (TargetObj) TargetObj->Move(pos);
}

void TouchObjectConnector::MoveEnd() {
    TouchManager::Dispose(this);
    if (TargetObj) TargetObj->CantSetObj();
}

void TouchObjectConnector::Dispose() {
    TouchManager::Dispose(this);
    unsubscribe();
    if (TargetObj) TargetObj->CantSetObj();
}

void TouchObjectConnector::unsubscribe() {
    if (token_ && TouchObj) TouchObj->OnTocuh.remove(*token_);
    token_.reset();
}
