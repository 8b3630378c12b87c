#pragma once

namespace eng {
class RectTransform;
class SizeFitter;
class Transform;
}  // namespace eng

namespace GameMain::Runtime {

// Sets positions, rotations, scales and sizes from plain numbers, so scripts build no
// vectors. Single-axis setters read the other two values as the engine reports them (Euler
// angles in degrees, in [0, 360)) and write all three. A null transform does nothing.
class TransformUtility {
public:
    static void SetPostion(eng::Transform* t, float x, float y, float z);
    static void SetPositionX(eng::Transform* t, float x);
    static void SetPositionY(eng::Transform* t, float y);
    static void SetPositionZ(eng::Transform* t, float z);
    static void SetEuler(eng::Transform* t, float x, float y, float z);
    static void SetEulerX(eng::Transform* t, float x);
    static void SetEulerY(eng::Transform* t, float y);
    static void SetEulerZ(eng::Transform* t, float z);
    static void SetLocalPosition(eng::Transform* t, float x, float y, float z);
    static void SetLocalEulerAngles(eng::Transform* t, float x, float y, float z);
    static void SetLocalEulerAnglesX(eng::Transform* t, float x);
    static void SetLocalEulerAnglesY(eng::Transform* t, float y);
    static void SetLocalEulerAnglesZ(eng::Transform* t, float z);
    static void SetScale(eng::Transform* t, float x, float y, float z);
    // dir 0 the width, 1 the height, with the current anchors; any other dir does nothing.
    static void SetSizeWithCurrentAnchors(eng::RectTransform* t, int dir, float number);
    // 0 unconstrained, 1 minimum, 2 preferred; any other value does nothing.
    static void SetContentHorizontalFit(eng::SizeFitter* fitter, int fitMode);
    static void SetRectTransformPos(eng::RectTransform* t, float x, float y);
};

}  // namespace GameMain::Runtime
