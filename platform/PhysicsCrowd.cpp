#include <algorithm>
#include <vector>

#include "platform/PhysicsWorldImpl.h"

namespace {
// The crowd's separation: passes over its pairs a step, and the overlap each pass leaves, as
// Box2D's solver leaves its slop so that touching pairs stay touching rather than flicker.
constexpr int kCrowdPasses = 16;
constexpr float kCrowdSlop = 0.005f;
constexpr float kCrowdSettled = 0.01f;
}  // namespace

bool PhysicsWorld::Impl::IsCrowd(const ShapeRec& rec) const {
    const ShapeDef& d = rec.def;
    return crowdLayer != 0 && rec.fixture && d.type == ShapeDef::Type::Circle && !d.isTrigger &&
           (d.category & crowdLayer) != 0 && (d.mask & crowdLayer) != 0;
}

void PhysicsWorld::Impl::UpdateCrowd(ShapeId id) {
    ShapeRec& rec = shapes[id];
    rec.crowd = IsCrowd(rec);
    if (rec.crowd && !rec.crowdListed) {
        rec.crowdListed = true;
        crowdList.push_back(id);
    }
}

void PhysicsWorld::Impl::CrowdChange(uint64_t key, bool begins) {
    auto a = ShapeId(key >> 32), b = ShapeId(key);
    for (ShapeId side : {a, b})
        if (begins) ++shapes[side].crowdPairs;
        else --shapes[side].crowdPairs;
    pending.push_back({begins ? ContactEvent::Kind::CollisionBegin : ContactEvent::Kind::CollisionEnd, a, b,
                       shapes[a].def.userData, shapes[b].def.userData});
}

void PhysicsWorld::Impl::EndCrowdPairs(ShapeId id) {
    if (shapes[id].crowdPairs == 0) return;
    size_t kept = 0;
    for (uint64_t key : crowdTouching)
        if (ShapeId(key >> 32) == id || ShapeId(key) == id) CrowdChange(key, false);
        else crowdTouching[kept++] = key;
    crowdTouching.resize(kept);
}

void PhysicsWorld::Impl::GatherCrowd() {
    ++crowdStep;
    members.clear();
    movers.clear();
    size_t kept = 0;
    for (ShapeId id : crowdList) {
        ShapeRec& rec = shapes[id];
        if (!rec.crowd || !rec.fixture) {
            rec.crowdListed = false;
            continue;
        }
        crowdList[kept++] = id;
        b2Body* body = rec.fixture->GetBody();
        if (!body->IsEnabled()) continue;
        BodyRec& owner = bodies[rec.body];
        if (owner.crowdStep != crowdStep) {
            owner.crowdStep = crowdStep;
            owner.crowdMover = uint32_t(movers.size());
            const float mass = body->GetMass();
            const float invMass = body->GetType() != b2_dynamicBody ? 0.0f : mass > 0 ? 1.0f / mass : 1.0f;
            movers.push_back({body, body->GetPosition(), invMass, false});
        }
        const auto* circle = static_cast<const b2CircleShape*>(rec.fixture->GetShape());
        members.push_back({id, owner.crowdMover, b2Mul(body->GetTransform().q, circle->m_p), circle->m_radius,
                           rec.def.category, rec.def.mask, 0});
    }
    crowdList.resize(kept);
}

void PhysicsWorld::Impl::FindCrowdPairs() {
    pairs.clear();
    if (members.size() < 2) return;
    float maxRadius = 0;
    b2Vec2 lo(b2_maxFloat, b2_maxFloat), hi(-b2_maxFloat, -b2_maxFloat);
    for (const CrowdMember& m : members) {
        maxRadius = std::max(maxRadius, m.radius);
        const b2Vec2 c = movers[m.mover].position + m.offset;
        lo = b2Min(lo, c);
        hi = b2Max(hi, c);
    }
    const float margin = 0.25f * maxRadius;
    float cell = std::max(2 * maxRadius + margin, 0.01f);
    // A crowd spread thin gets coarser cells rather than a grid mostly empty.
    const size_t cellLimit = 4 * members.size() + 64;
    int w = 1, h = 1;
    for (;;) {
        w = int((hi.x - lo.x) / cell) + 1;
        h = int((hi.y - lo.y) / cell) + 1;
        if (size_t(w) * size_t(h) <= cellLimit) break;
        cell *= 2;
    }
    cellStart.assign(size_t(w) * size_t(h) + 1, 0);
    for (CrowdMember& m : members) {
        const b2Vec2 c = movers[m.mover].position + m.offset;
        const int cx = std::min(w - 1, int((c.x - lo.x) / cell)), cy = std::min(h - 1, int((c.y - lo.y) / cell));
        m.cell = uint32_t(cy * w + cx);
        ++cellStart[m.cell + 1];
    }
    for (size_t i = 1; i < cellStart.size(); ++i) cellStart[i] += cellStart[i - 1];
    cellOrder.resize(members.size());
    {
        std::vector<uint32_t>& fill = crowdCursor;
        fill.assign(cellStart.begin(), cellStart.end() - 1);
        for (uint32_t i = 0; i < members.size(); ++i) cellOrder[fill[members[i].cell]++] = i;
    }
    auto consider = [&](uint32_t ia, uint32_t ib) {
        const CrowdMember& a = members[ia];
        const CrowdMember& b = members[ib];
        if (a.mover == b.mover || !Accepts(a.category, a.mask, b.category, b.mask)) return;
        const float wa = movers[a.mover].invMass, wb = movers[b.mover].invMass;
        if (wa + wb <= 0) return;
        const float reach = a.radius + b.radius;
        const b2Vec2 d = (movers[b.mover].position + b.offset) - (movers[a.mover].position + a.offset);
        const float near = reach + margin;
        if (d.LengthSquared() >= near * near) return;
        // Lower shape id first: the pair's key and its coincident-centre direction.
        if (b.id < a.id) pairs.push_back({ib, ia, b.mover, a.mover, a.offset - b.offset, reach, wb / (wa + wb)});
        else pairs.push_back({ia, ib, a.mover, b.mover, b.offset - a.offset, reach, wa / (wa + wb)});
    };
    for (uint32_t at = 0; at < cellOrder.size(); ++at) {
        const uint32_t i = cellOrder[at];
        const uint32_t c = members[i].cell;
        const int cx = int(c % uint32_t(w)), cy = int(c / uint32_t(w));
        for (uint32_t k = at + 1; k < cellStart[c + 1]; ++k) consider(i, cellOrder[k]);
        // Half the neighbours, so that each pair of cells meets once.
        static constexpr int kNeighbours[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (const auto& n : kNeighbours) {
            const int nx = cx + n[0], ny = cy + n[1];
            if (nx < 0 || nx >= w || ny >= h) continue;
            const auto nc = uint32_t(ny * w + nx);
            for (uint32_t k = cellStart[nc]; k < cellStart[nc + 1]; ++k) consider(i, cellOrder[k]);
        }
    }
}

void PhysicsWorld::Impl::SeparateCrowd() {
    GatherCrowd();
    FindCrowdPairs();
    crowdPos.resize(movers.size());
    for (size_t i = 0; i < movers.size(); ++i) crowdPos[i] = movers[i].position;
    for (int pass = 0; pass < kCrowdPasses; ++pass) {
        bool any = false;
        for (const CrowdPair& p : pairs) {
            b2Vec2& pa = crowdPos[p.ma];
            b2Vec2& pb = crowdPos[p.mb];
            const b2Vec2 d = pb - pa + p.offset;
            const float dist2 = d.LengthSquared();
            if (dist2 >= p.reach * p.reach) continue;
            const float dist = std::sqrt(dist2);
            // At most Box2D's own correction a pass: enemies spawned on top of each other
            // spread over a few steps rather than jump.
            const float overlap = std::min(p.reach - dist - kCrowdSlop, b2_maxLinearCorrection);
            if (overlap <= 0) continue;
            const b2Vec2 n = dist > 1e-6f ? (1.0f / dist) * d : b2Vec2(1, 0);
            pa -= (overlap * p.shareA) * n;
            pb += (overlap * (1 - p.shareA)) * n;
            // Another pass only while some overlap is more than a sliver of the pair's size.
            any = any || overlap > kCrowdSettled * p.reach;
        }
        if (!any) break;
    }
    for (size_t i = 0; i < movers.size(); ++i) {
        CrowdMover& m = movers[i];
        if (crowdPos[i].x == m.position.x && crowdPos[i].y == m.position.y) continue;
        m.position = crowdPos[i];
        m.moved = true;
        m.body->SetTransform(m.position, m.body->GetAngle());
    }
    crowdFound.clear();
    for (const CrowdPair& p : pairs) {
        const b2Vec2 d = crowdPos[p.mb] - crowdPos[p.ma] + p.offset;
        if (d.LengthSquared() < p.reach * p.reach) crowdFound.push_back(KeyOf(members[p.a].id, members[p.b].id));
    }
    std::sort(crowdFound.begin(), crowdFound.end());
    auto was = crowdTouching.begin();
    for (uint64_t key : crowdFound) {
        for (; was != crowdTouching.end() && *was < key; ++was) CrowdChange(*was, false);
        if (was != crowdTouching.end() && *was == key) ++was;
        else CrowdChange(key, true);
    }
    for (; was != crowdTouching.end(); ++was) CrowdChange(*was, false);
    crowdTouching.swap(crowdFound);
}

void PhysicsWorld::Impl::CrowdOutOfObstacles() {
    for (const CrowdMover& m : movers) {
        if (!m.moved) continue;
        b2Vec2 shift(0, 0);
        for (b2ContactEdge* e = m.body->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            if (!c->IsTouching() || e->other->GetType() == b2_dynamicBody || IsTriggerContact(c)) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            float deepest = 0;
            for (int32 i = 0; i < c->GetManifold()->pointCount; ++i) deepest = std::min(deepest, wm.separations[i]);
            if (deepest >= -kCrowdSlop) continue;
            // The normal points from A to B.
            const float depth = -deepest - kCrowdSlop;
            shift += (c->GetFixtureA()->GetBody() == m.body ? -depth : depth) * wm.normal;
        }
        if (shift.x != 0 || shift.y != 0) m.body->SetTransform(m.body->GetPosition() + shift, m.body->GetAngle());
    }
}
