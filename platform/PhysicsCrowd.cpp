/*
 * Moves a set of light bodies that live outside the Box2D world, pushes them apart and out of
 * Box2D's fixtures, and turns changes in who touches whom into begin and end events. StepCrowd
 * runs the stages in a fixed order, as each reads what the one before left: positions are
 * integrated, enabled bodies' shapes are flattened into members, a grid over the separating
 * circles yields candidate pairs, and those pairs are relaxed. The per-category grids are then
 * built at the new positions for the test against the world. Touching keys gather in crowdFound,
 * which is last compared with crowdTouching, the sorted list kept from the step before.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/PhysicsWorldImpl.h"

namespace {
// The crowd's separation: passes over its pairs a step, and the overlap each pass leaves, as
// Box2D's solver leaves its slop so that touching pairs stay touching rather than flicker.
constexpr int kCrowdPasses = 16;
constexpr float kCrowdSlop = 0.005f;
// A fraction of the pair's reach, not a length: circles whose radii sum to 1 ask for another pass
// while a correction is above 0.01.
constexpr float kCrowdSettled = 0.01f;

/// Whether two shapes touch by Box2D's rule (their manifold has points), with the normal from a to
/// b and the deepest separation (negative inside).
bool Touching(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb, b2Vec2& normal,
              float& deepest) {
    b2Manifold m;
    bool flipped = false;
    const b2Shape::Type ta = a->GetType(), tb = b->GetType();
    if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(a), xa, static_cast<const b2CircleShape*>(b), xb);
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle) {
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(a), xa, static_cast<const b2CircleShape*>(b), xb);
    } else if (ta == b2Shape::e_circle && tb == b2Shape::e_polygon) {
        // Box2D's routine for this mix takes the polygon first, so the arguments are swapped and
        // flipped remembers that the manifold's first shape is really b.
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(b), xb, static_cast<const b2CircleShape*>(a), xa);
        flipped = true;
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon) {
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(a), xa, static_cast<const b2PolygonShape*>(b), xb);
    } else {
        return false;  // edges and chains: the battle has none
    }
    // On a false return normal and deepest are left unwritten, so callers must test the result
    // before reading them.
    if (m.pointCount == 0) return false;
    b2WorldManifold wm;
    // Transforms and radii must go in the order the manifold was made with. For a flipped pair the
    // normal then runs from b to a, and is negated below.
    if (flipped) wm.Initialize(&m, xb, b->m_radius, xa, a->m_radius);
    else wm.Initialize(&m, xa, a->m_radius, xb, b->m_radius);
    deepest = wm.separations[0];
    for (int32 i = 1; i < m.pointCount; ++i) deepest = std::min(deepest, wm.separations[i]);
    normal = flipped ? -wm.normal : wm.normal;
    return true;
}
}  // namespace

// Records the start or end of one touching pair. The key holds one shape id in its high 32 bits
// and the other in its low ones. Both shapes' counts move together, so crowdPairs equals the
// number of crowdTouching entries that name the shape once a report is done.
void PhysicsWorld::Impl::CrowdChange(uint64_t key, bool begins) {
    auto a = ShapeId(key >> 32), b = ShapeId(key);
    for (ShapeId side : {a, b})
        if (begins) ++shapes[side].crowdPairs;
        else --shapes[side].crowdPairs;
    pending.push_back({begins ? ContactEvent::Kind::CollisionBegin : ContactEvent::Kind::CollisionEnd, a, b,
                       shapes[a].def.userData, shapes[b].def.userData});
}

// Ends the shape's touching pairs at once instead of waiting for a step. The surviving keys are
// packed to the front in their old order, which keeps crowdTouching sorted for the merge in
// ReportCrowdPairs.
void PhysicsWorld::Impl::EndCrowdPairs(ShapeId id) {
    if (shapes[id].crowdPairs == 0) return;
    size_t kept = 0;
    for (uint64_t key : crowdTouching)
        if (ShapeId(key >> 32) == id || ShapeId(key) == id) CrowdChange(key, false);
        else crowdTouching[kept++] = key;
    crowdTouching.resize(kept);
}

// Must run after a change to a crowd body's shape list, to one of its shapes or to its mass
// override. Mass is worked out here, but the cached parts are only marked, so several edits
// between two steps cost one rebuild in GatherCrowd.
void PhysicsWorld::Impl::CrowdShapesChanged(BodyId id) {
    CrowdBody& c = crowdBodies[size_t(bodies[id].crowd)];
    float mass = 0;
    if (bodies[id].massOverride) {
        mass = *bodies[id].massOverride;
    } else {
        for (ShapeId s : c.shapes) {
            b2MassData md;
            shapes[s].loose->ComputeMass(&md, shapes[s].def.density);
            mass += md.mass;
        }
    }
    // A body without shapes or density gets mass 1, since the inverse mass and the shares in each
    // push need a positive mass.
    c.mass = mass > 0 ? mass : 1.0f;
    c.invMass = 1.0f / c.mass;
    c.partsStale = true;
}

void PhysicsWorld::Impl::IntegrateCrowd(float dt) {
    for (CrowdBody& c : crowdBodies) {
        if (c.enabled) {
            // The new velocity, not the old one, moves the body. Damping divides instead of
            // subtracting, so a large value slows the body without reversing it: dt 0.02 with
            // damping 5 scales the velocity by 1 / 1.1.
            b2Vec2 v = c.velocity + (dt * c.invMass) * c.force;
            v *= 1.0f / (1.0f + dt * c.damping);
            // Box2D's cap on a step's travel.
            const b2Vec2 travel = dt * v;
            if (b2Dot(travel, travel) > b2_maxTranslationSquared) v *= b2_maxTranslation / travel.Length();
            c.velocity = v;
            c.xf.p += dt * v;
        }
        // Cleared for disabled bodies too, so a force never outlasts the step that follows it.
        c.force.SetZero();
    }
}

// A member names its body by index in crowdBodies, and grid items name members by index, so both
// lists must keep their order until the step is over. The ored category and mask bits let
// CrowdAgainstWorld dismiss a fixture that suits no member.
void PhysicsWorld::Impl::GatherCrowd() {
    members.clear();
    memberCategories = memberMasks = 0;
    memberTriggers = false;
    for (uint32_t bi = 0; bi < crowdBodies.size(); ++bi) {
        CrowdBody& c = crowdBodies[bi];
        if (!c.enabled) continue;
        // Parts are kept in the body's own frame, so moving or turning the body leaves them valid.
        if (c.partsStale) {
            c.parts.clear();
            for (ShapeId id : c.shapes) {
                const ShapeRec& rec = shapes[id];
                const b2Shape* g = rec.loose.get();
                CrowdBody::Part part{id, {0, 0}, 0, rec.def.category, rec.def.mask, g->GetType() == b2Shape::e_circle,
                                     false, rec.def.isTrigger};
                if (part.circle) {
                    part.centre = static_cast<const b2CircleShape*>(g)->m_p;
                    part.radius = g->m_radius;
                } else {
                    const auto* box = static_cast<const b2PolygonShape*>(g);
                    part.centre = box->m_centroid;
                    // The radius of a circle round the box: the farthest corner from the centroid,
                    // plus the polygon skin. Half sizes 3 and 4 give 5 plus the skin. It serves
                    // the grids and the quick box test; the exact tests use the real shape.
                    for (int32 i = 0; i < box->m_count; ++i)
                        part.radius = std::max(part.radius, (box->m_vertices[i] - part.centre).Length());
                    part.radius += g->m_radius;
                }
                // Separation is for a layer that touches its own kind (the enemies' obstacle circles).
                part.separates = part.circle && !part.trigger && (part.category & part.mask) != 0;
                c.parts.push_back(part);
            }
            c.partsStale = false;
        }
        for (const CrowdBody::Part& part : c.parts) {
            // Only the rotation is applied, so the offset stays correct while later stages shift
            // the body's position; none of them turns it.
            members.push_back({part.id, bi, b2Mul(c.xf.q, part.centre), part.radius, part.category, part.mask,
                               part.circle, part.separates});
            memberCategories |= part.category;
            memberMasks |= part.mask;
            memberTriggers = memberTriggers || part.trigger;
        }
    }
}

void PhysicsWorld::Impl::StageSeparating() {
    staged.clear();
    for (uint32_t i = 0; i < members.size(); ++i) {
        const CrowdMember& m = members[i];
        if (!m.separates) continue;
        // The stored index i points into members, not into staged, since skipped shapes make the
        // two lists number differently.
        staged.push_back({crowdBodies[m.mover].xf.p + m.offset, m.radius, m.category, m.mask, i, m.circle});
    }
}

// Keeps one grid for each distinct category value. The layers outlive the step and are only
// emptied, so their storage is reused. The slack restarts at zero because the item centres match
// their bodies again.
void PhysicsWorld::Impl::BuildCrowdLayers() {
    crowdSlack = 0;
    for (CrowdLayer& l : layers) l.staged.clear();
    for (uint32_t i = 0; i < members.size(); ++i) {
        const CrowdMember& m = members[i];
        auto l = std::find_if(layers.begin(), layers.end(), [&](const CrowdLayer& c) { return c.category == m.category; });
        // The whole bit set is compared, so categories 2 and 6 get separate layers although they
        // share a bit.
        if (l == layers.end()) l = layers.insert(layers.end(), {m.category, {}, {}});
        l->staged.push_back({crowdBodies[m.mover].xf.p + m.offset, m.radius, m.category, m.mask, i, m.circle});
    }
    for (CrowdLayer& l : layers) l.grid.Build(l.staged, 0);
}

// Sorts items into square cells by counting, so that cell c owns the items from cellStart[c] up
// to, but not including, cellStart[c + 1]. A cell is at least the largest diameter plus the margin
// wide, so two circles within the margin of each other lie in the same cell or in adjacent ones.
void PhysicsWorld::Impl::CrowdGrid::Build(const std::vector<Item>& in, float margin) {
    maxRadius = 0;
    items.resize(in.size());
    if (in.empty()) {
        // One cell that starts and ends at 0, so a walk over an empty grid finds nothing.
        w = h = 1;
        cellStart.assign(2, 0);
        return;
    }
    b2Vec2 l(b2_maxFloat, b2_maxFloat), u(-b2_maxFloat, -b2_maxFloat);
    for (const Item& it : in) {
        l = b2Min(l, it.centre);
        u = b2Max(u, it.centre);
        maxRadius = std::max(maxRadius, it.radius);
    }
    cell = std::max(2 * maxRadius + margin, 0.01f);
    // A crowd spread thin gets coarser cells rather than a grid mostly empty.
    const size_t cellLimit = 4 * in.size() + 64;
    // Doubling the cell roughly quarters the count. Ten items allow 104 cells, so a grid of 200 by
    // 50 shrinks through 100 by 25, 50 by 13 and 25 by 7 to 13 by 4, which is 52.
    for (;;) {
        w = int((u.x - l.x) / cell) + 1;
        h = int((u.y - l.y) / cell) + 1;
        if (size_t(w) * size_t(h) <= cellLimit) break;
        cell *= 2;
    }
    lo = l;
    cellStart.assign(size_t(w) * size_t(h) + 1, 0);
    cellOf.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const int cx = std::min(w - 1, int((in[i].centre.x - lo.x) / cell));
        const int cy = std::min(h - 1, int((in[i].centre.y - lo.y) / cell));
        cellOf[i] = uint32_t(cy * w + cx);
        // Counted one slot to the right, so that the running sum below yields starts: counts of 2,
        // 0 and 3 become 0, 2, 2, 5.
        ++cellStart[cellOf[i] + 1];
    }
    for (size_t i = 1; i < cellStart.size(); ++i) cellStart[i] += cellStart[i - 1];
    // A copy advances as the cells fill, leaving cellStart whole for lookups.
    cursor.assign(cellStart.begin(), cellStart.end() - 1);
    for (size_t i = 0; i < in.size(); ++i) items[cursor[cellOf[i]]++] = in[i];
}

// Lists once the pairs that SeparateCrowd will work on in all its passes. The margin takes in
// circles not yet touching, because a pass can push a body into a neighbour. pairs and pairKeys
// share an index and must grow together.
void PhysicsWorld::Impl::FindCrowdPairs() {
    pairs.clear();
    pairKeys.clear();
    const CrowdGrid& g = separating;
    if (g.items.size() < 2) return;
    // Must not exceed the margin StepCrowd gave to Build, or a pair could lie more than one cell
    // apart and be missed.
    const float margin = 0.25f * g.maxRadius;
    auto consider = [&](const CrowdGrid::Item& ia, const CrowdGrid::Item& ib) {
        const float reach = ia.radius + ib.radius;
        const float near = reach + margin;
        if ((ib.centre - ia.centre).LengthSquared() >= near * near) return;
        if (!Accepts(ia.category, ia.mask, ib.category, ib.mask)) return;
        const CrowdMember& a = members[ia.member];
        const CrowdMember& b = members[ib.member];
        if (a.mover == b.mover) return;
        const float wa = crowdBodies[a.mover].invMass, wb = crowdBodies[b.mover].invMass;
        // Lower shape id first: the pair's key and its coincident-centre direction.
        pairKeys.push_back(KeyOf(a.id, b.id));
        // The offset difference lets the passes work on body positions alone. The share goes by
        // inverse mass, so the lighter body moves more: masses 1 and 3 give the first one 1 / (1 +
        // 1/3), or 0.75.
        if (b.id < a.id) pairs.push_back({b.mover, a.mover, a.offset.x - b.offset.x, a.offset.y - b.offset.y, reach, wb / (wa + wb)});
        else pairs.push_back({a.mover, b.mover, b.offset.x - a.offset.x, b.offset.y - a.offset.y, reach, wa / (wa + wb)});
    };
    for (int cy = 0; cy < g.h; ++cy)
        for (int cx = 0; cx < g.w; ++cx) {
            const auto c = uint32_t(cy * g.w + cx);
            for (uint32_t at = g.cellStart[c]; at < g.cellStart[c + 1]; ++at) {
                const CrowdGrid::Item& i = g.items[at];
                for (uint32_t k = at + 1; k < g.cellStart[c + 1]; ++k) consider(i, g.items[k]);
                // Half the neighbours, so that each pair of cells meets once.
                static constexpr int kNeighbours[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};
                for (const auto& n : kNeighbours) {
                    const int nx = cx + n[0], ny = cy + n[1];
                    // No neighbour lies in a lower row, so ny needs no test against zero.
                    if (nx < 0 || nx >= g.w || ny >= g.h) continue;
                    const auto nc = uint32_t(ny * g.w + nx);
                    for (uint32_t k = g.cellStart[nc]; k < g.cellStart[nc + 1]; ++k) consider(i, g.items[k]);
                }
            }
        }
}

// Relaxes the pairs in place: a correction is seen by the next pair in the same pass, so the order
// of pairs affects the result. Velocities are left alone.
void PhysicsWorld::Impl::SeparateCrowd() {
    const size_t n = crowdBodies.size();
    crowdX.resize(n);
    crowdY.resize(n);
    for (size_t i = 0; i < n; ++i) {
        crowdX[i] = crowdBodies[i].xf.p.x;
        crowdY[i] = crowdBodies[i].xf.p.y;
    }
    float* x = crowdX.data();
    float* y = crowdY.data();
    for (int pass = 0; pass < kCrowdPasses; ++pass) {
        bool any = false;
        for (const CrowdPair& p : pairs) {
            const float dx = x[p.mb] - x[p.ma] + p.ox, dy = y[p.mb] - y[p.ma] + p.oy;
            const float dist2 = dx * dx + dy * dy;
            if (dist2 >= p.reach * p.reach) continue;
            const float dist = std::sqrt(dist2);
            // At most Box2D's own correction a pass: enemies spawned on top of each other
            // spread over a few steps rather than jump.
            const float overlap = std::min(p.reach - dist - kCrowdSlop, b2_maxLinearCorrection);
            if (overlap <= 0) continue;
            // Coincident centres give no direction, so the shape with the lower id goes towards
            // negative x and the other towards positive x.
            float nx = 1, ny = 0;
            if (dist > 1e-6f) {
                const float inv = 1.0f / dist;
                nx = inv * dx;
                ny = inv * dy;
            }
            const float a = overlap * p.shareA, b = overlap * (1 - p.shareA);
            x[p.ma] -= a * nx;
            y[p.ma] -= a * ny;
            x[p.mb] += b * nx;
            y[p.mb] += b * ny;
            // Another pass only while some overlap is more than a sliver of the pair's size.
            any = any || overlap > kCrowdSettled * p.reach;
        }
        if (!any) break;
    }
    for (size_t i = 0; i < n; ++i) crowdBodies[i].xf.p.Set(x[i], y[i]);
    // Touching is judged after the last pass and by the true reach, because a later pair may have
    // moved either body again.
    for (size_t i = 0; i < pairs.size(); ++i) {
        const CrowdPair& p = pairs[i];
        const float dx = x[p.mb] - x[p.ma] + p.ox, dy = y[p.mb] - y[p.ma] + p.oy;
        if (dx * dx + dy * dy < p.reach * p.reach) crowdFound.push_back(pairKeys[i]);
    }
}

// Crowd bodies move as soon as a push is found, so later fixtures meet them where they now stand.
// Pushes on Box2D bodies are saved up until the walk is over.
void PhysicsWorld::Impl::CrowdAgainstWorld() {
    shoved.clear();
    crowdTriggers.clear();
    if (members.empty()) return;
    bool pushed = false;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        const b2Transform& bx = body->GetTransform();
        const bool gives = body->GetType() == b2_dynamicBody;
        const float bodyInvMass = gives && body->GetMass() > 0 ? 1.0f / body->GetMass() : 0.0f;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const b2Filter& filter = f->GetFilterData();
            // These are unions over all members, so passing here proves nothing about one pair;
            // Accepts settles that for each item.
            if ((filter.maskBits & memberCategories) == 0 || (filter.categoryBits & memberMasks) == 0) continue;
            const ShapeId fid = IdOf(f);
            const b2Shape* fs = f->GetShape();
            b2AABB box;
            fs->ComputeAABB(&box, bx, 0);
            ForCrowdNear(box, filter.maskBits, [&](const CrowdGrid::Item& item) {
                if (!Accepts(item.category, item.mask, filter.categoryBits, filter.maskBits)) return;
                // Item centres are not updated during this walk, though their bodies may have been
                // pushed, so the box test is widened by the slack.
                const float r = item.radius + crowdSlack;
                if (item.centre.x + r < box.lowerBound.x || item.centre.x - r > box.upperBound.x ||
                    item.centre.y + r < box.lowerBound.y || item.centre.y - r > box.upperBound.y)
                    return;
                const CrowdMember& m = members[item.member];
                CrowdBody& c = crowdBodies[m.mover];
                const ShapeRec& rec = shapes[m.id];
                // A trigger pair is recorded but never pushed, and stays out of crowdFound, so
                // ReportCrowdPairs makes no collision event of it.
                if (f->IsSensor() || rec.def.isTrigger) {
                    if (Overlap(rec.loose.get(), c.xf, fs, bx)) crowdTriggers.push_back(KeyOf(m.id, fid));
                    return;
                }
                b2Vec2 normal;
                float deepest;
                if (!Touching(rec.loose.get(), c.xf, fs, bx, normal, deepest)) return;
                crowdFound.push_back(KeyOf(m.id, fid));
                if (deepest >= -kCrowdSlop) return;
                // A rock or a kinematic body does not give way; a dynamic one takes its share.
                const float depth = -deepest - kCrowdSlop;
                // An inverse mass of 1 against a body of mass 4 gives 1 / 1.25, so the crowd body
                // takes 0.8 of the push. Against an immovable body the share is exactly 1.
                const float share = c.invMass / (c.invMass + bodyInvMass);
                c.xf.p -= (depth * share) * normal;
                crowdSlack = std::max(crowdSlack, depth * share);
                pushed = true;
                if (share < 1) {
                    // One entry for each body, so pushes from several crowd members add up to a
                    // single move.
                    auto it = std::find_if(shoved.begin(), shoved.end(), [&](const auto& s) { return s.first == body; });
                    if (it == shoved.end()) it = shoved.insert(shoved.end(), {body, b2Vec2(0, 0)});
                    it->second += (depth * (1 - share)) * normal;
                }
            });
        }
    }
    for (const auto& [body, shift] : shoved) body->SetTransform(body->GetPosition() + shift, body->GetAngle());
    // The entries follow their bodies; a pushed one may have left its cell by the slack.
    if (pushed)
        for (CrowdLayer& l : layers)
            for (CrowdGrid::Item& item : l.grid.items) {
                const CrowdMember& m = members[item.member];
                item.centre = crowdBodies[m.mover].xf.p + m.offset;
            }
    if (!memberTriggers) return;
    // Triggers among the crowd itself.
    for (const CrowdMember& m : members) {
        const ShapeRec& rec = shapes[m.id];
        if (!rec.def.isTrigger) continue;
        const b2Transform& xa = crowdBodies[m.mover].xf;
        b2AABB box;
        rec.loose->ComputeAABB(&box, xa, 0);
        // Two triggers search for each other, so their pair is added once from each side.
        ForCrowdNear(box, m.mask, [&](const CrowdGrid::Item& item) {
            const CrowdMember& o = members[item.member];
            if (o.mover == m.mover || !Accepts(m.category, m.mask, o.category, o.mask)) return;
            if (Overlap(rec.loose.get(), xa, shapes[o.id].loose.get(), crowdBodies[o.mover].xf))
                crowdTriggers.push_back(KeyOf(m.id, o.id));
        });
    }
}

// Walks two sorted lists side by side. If 3, 5 and 8 touched before and 5 and 9 do now, 3 and 8
// end, 9 begins and 5 makes no event. The new list, sorted and without repeats, becomes the old
// one for the next step.
void PhysicsWorld::Impl::ReportCrowdPairs() {
    std::sort(crowdFound.begin(), crowdFound.end());
    // A repeated key would begin its pair twice and upset the counts.
    crowdFound.erase(std::unique(crowdFound.begin(), crowdFound.end()), crowdFound.end());
    auto was = crowdTouching.begin();
    for (uint64_t key : crowdFound) {
        for (; was != crowdTouching.end() && *was < key; ++was) CrowdChange(*was, false);
        if (was != crowdTouching.end() && *was == key) ++was;
        else CrowdChange(key, true);
    }
    for (; was != crowdTouching.end(); ++was) CrowdChange(*was, false);
    crowdTouching.swap(crowdFound);
    crowdFound.clear();
}

void PhysicsWorld::Impl::StepCrowd(float dt) {
    IntegrateCrowd(dt);
    GatherCrowd();
    crowdFound.clear();
    StageSeparating();
    float widest = 0;
    // Build finds the largest radius too, but the margin must be known before it runs.
    for (const CrowdGrid::Item& it : staged) widest = std::max(widest, it.radius);
    separating.Build(staged, 0.25f * widest);
    FindCrowdPairs();
    SeparateCrowd();
    // Again where the crowd now stands, every shape, for the queries that follow.
    BuildCrowdLayers();
    CrowdAgainstWorld();
    ReportCrowdPairs();
}
