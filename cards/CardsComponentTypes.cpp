/*
 * Describes four component types to the engine, pairing each serialised name with a member pointer
 * in one chained call per type. Registration has to come before any card template is copied,
 * because copying carries over registered types only. For the hand, the settings, scene references
 * and editor data are listed; its run-time state, such as the card lists and the touch fields, is
 * left out.
 */
#include "cards/CardsComponentTypes.h"

#include "cards/BezierExt.h"
#include "cards/CardLayoutItem.h"
#include "cards/CardListContainer.h"
#include "cards/CardListManager.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace GameMain::Runtime {

// The compiler checks the member pointers but not the strings, so a mistyped name still builds.
// Renaming a C++ member leaves its string as it was until that is changed too.
void CardsComponentTypes::Register() {
    using eng::ComponentTypes;
    using M = CardListManager;
    // Field takes plain numbers, an enum (ShowLine), object references and vectors of references
    // here. The methods listed all take no arguments and return nothing; operations that need an
    // argument are reached through wrappers that supply it, so TestRemoveItem removes slot 0 and
    // TestOpen passes OpenCardList.
    ComponentTypes::Register<M>("CardListManager")
        .Field("preLoadCount", &M::preLoadCount)
        .Field("OpenRootPos", &M::OpenRootPos)
        .Field("OpenSpacing", &M::OpenSpacing)
        .Field("OpenLayoutSpeed", &M::OpenLayoutSpeed)
        .Field("CloseRootPos", &M::CloseRootPos)
        .Field("CloseSpacing", &M::CloseSpacing)
        .Field("CloseLayoutSpeed", &M::CloseLayoutSpeed)
        .Field("DrawCardSpeed", &M::DrawCardSpeed)
        .Field("DrawCardoriginScale", &M::DrawCardoriginScale)
        .Field("DrawCardoriginAngle", &M::DrawCardoriginAngle)
        .Field("DrawCardtargetAngle", &M::DrawCardtargetAngle)
        .Field("DisCardSpeed", &M::DisCardSpeed)
        .Field("DisCardAllSpeedOffset", &M::DisCardAllSpeedOffset)
        .Field("DisCardOriginScale", &M::DisCardOriginScale)
        .Field("DisCardFinalScale", &M::DisCardFinalScale)
        .Field("DisCardLeftAngle", &M::DisCardLeftAngle)
        .Field("DisCardRightAngle1", &M::DisCardRightAngle1)
        .Field("MaxWidthConst", &M::MaxWidthConst)
        .Field("UseHandCardSpeed", &M::UseHandCardSpeed)
        .Field("UseHandCardOriginScale", &M::UseHandCardOriginScale)
        .Field("UseHandCardFinalScale", &M::UseHandCardFinalScale)
        .Field("UseCardHandOffsetX", &M::UseCardHandOffsetX)
        .Field("UseCardHandinterval", &M::UseCardHandinterval)
        .Field("TouchRecoverSpeed", &M::TouchRecoverSpeed)
        .Field("Touchspeed", &M::Touchspeed)
        .Field("DragUpHoldValue", &M::DragUpHoldValue)
        .Field("DragFollowSpeed", &M::DragFollowSpeed)
        .Field("SpawnPoint", &M::SpawnPoint)
        .Field("DrawCardGuidePoints", &M::DrawCardGuidePoints)
        .Field("DrawCardListRoot", &M::DrawCardListRoot)
        .Field("DisCardListRoot", &M::DisCardListRoot)
        .Field("UseHandCardRoot", &M::UseHandCardRoot)
        .Field("DisCardGuidePoints", &M::DisCardGuidePoints)
        .Field("UseHandCardGuidePoints", &M::UseHandCardGuidePoints)
        .Field("prefabItem", &M::prefabItem)
        .Field("cardListContainer", &M::cardListContainer)
        .Field("ShowLine", &M::ShowLine)
        .Field("_segmentNum", &M::_segmentNum)
        .Field("TestInitCount", &M::TestInitCount)
        .Field("TestAddCount", &M::TestAddCount)
        // The editor's buttons, for persistent listeners.
        .Method("TestInit", &M::TestInit)
        .Method("TestRefesh", &M::TestRefesh)
        .Method("TestAddItem", &M::TestAddItem)
        .Method("TestRemoveItem", &M::TestRemoveItem)
        .Method("TestRemoveAllItem", &M::TestRemoveAllItem)
        .Method("TestOpen", &M::TestOpen)
        .Method("TestClose", &M::TestClose)
        .Method("TestBeUse", &M::TestBeUse);

    using C = CardListContainer;
    // The hand's cardListContainer field refers to a component of this type.
    ComponentTypes::Register<C>("CardListContainer")
        .Field("curve", &C::curve)
        .Field("radius", &C::radius)
        .Field("Spacing", &C::Spacing)
        .Field("angleLimit", &C::angleLimit)
        .Field("maxWidth_OneSide", &C::maxWidth_OneSide)
        .Field("MaxCount", &C::MaxCount)
        .Field("layOutspeed", &C::layOutspeed)
        .Field("rootMoveSpeed", &C::rootMoveSpeed)
        .Field("root", &C::root)
        .Field("IntoListPoint", &C::IntoListPoint);

    // CardListPool::MakeCopy depends on this entry: without it a copied template has no
    // CardLayoutItem, so the copy is logged and destroyed, and GetItem returns null once the
    // spares run out.
    ComponentTypes::Register<CardLayoutItem>("CardLayoutItem").Field("priorityLayer", &CardLayoutItem::priorityLayer);

    using B = BezierExt;
    // _segmentNum is also a field name of the hand, but each chain uses its own class's pointers,
    // so the two values are independent.
    ComponentTypes::Register<B>("BezierExt")
        .Field("from", &B::from)
        .Field("to", &B::to)
        .Field("points", &B::points)
        .Field("type", &B::type)
        .Field("IsDrawGizmos", &B::IsDrawGizmos)
        .Field("_segmentNum", &B::_segmentNum)
        .Field("PointRadius", &B::PointRadius);
}

}  // namespace GameMain::Runtime
