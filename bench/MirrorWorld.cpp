/*
 * Keeps a second Bullet world in step with the game's by copying state one way, from game to copy.
 * The constructor copies the world's settings, and each Follow then matches game objects to
 * entries, rebuilds those that went stale, copies poses and motion, and drops entries whose object
 * is gone. Step advances the copy by itself, so the next Follow can measure how far it strayed
 * before overwriting it. Callers alternate Follow, the game's frame and Step. Pairs are filtered
 * twice: PairFilter when boxes meet, NearCallback when contacts are made, both using the Side
 * stored with each entry.
 */
#include "bench/MirrorWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <LinearMath/btPoolAllocator.h>

#include <cstdio>
#include <unordered_set>
#include <utility>

namespace {

using Shapes = std::vector<std::unique_ptr<btCollisionShape>>;
using Meshes = std::vector<std::unique_ptr<btTriangleMesh>>;

// The same triangles in a mesh of their own, with a tree built the same way; null for triangle
// data the game does not make (float vertices, int indices).
btBvhTriangleMeshShape* CopyMesh(const btBvhTriangleMeshShape* s, Meshes& meshes) {
  auto* source = const_cast<btStridingMeshInterface*>(s->getMeshInterface());
  // 32-bit indices and three floats a vertex, the same layout the check below asks of the source.
  auto mesh = std::make_unique<btTriangleMesh>(true, false);
  for (int part = 0; part < source->getNumSubParts(); ++part) {
    const unsigned char* vertices = nullptr;
    const unsigned char* indices = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, faces = 0;
    PHY_ScalarType vertexType, indexType;
    source->getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                             faces, indexType, part);
    const bool readable = vertexType == PHY_FLOAT && indexType == PHY_INTEGER;
    if (readable) {
      // Vertices are appended without merging equal ones, so the source's indices stay valid once
      // shifted. If part 0 has 4 vertices, part 1 starts at 4 and its index 2 becomes 6.
      int base = 0;  // where this part's vertices start in the copy
      for (int v = 0; v < vertexCount; ++v) {
        const auto* f = reinterpret_cast<const float*>(vertices + v * vertexStride);
        const int at = mesh->findOrAddVertex(btVector3(f[0], f[1], f[2]), false);
        if (v == 0) base = at;
      }
      for (int t = 0; t < faces; ++t) {
        const auto* i = reinterpret_cast<const int*>(indices + t * indexStride);
        mesh->addTriangleIndices(base + i[0], base + i[1], base + i[2]);
      }
    }
    // Unlocked before the early return, so that unreadable data does not leave the part locked.
    source->unLockReadOnlyVertexBase(part);
    if (!readable) return nullptr;
  }
  // The scaling must be in place before the shape is made, because its tree is built from the
  // scaled triangles.
  mesh->setScaling(source->getScaling());
  auto* out = new btBvhTriangleMeshShape(mesh.get(), s->usesQuantizedAabbCompression(), true);
  // The shape only points at the mesh, so the mesh has to be kept for as long as the shape is
  // used.
  meshes.push_back(std::move(mesh));
  return out;
}

// A shape equal to `s`, owned by `shapes` (children before their compound, the shape itself last)
// and `meshes`; null for a kind the game does not make. Nothing is shared with the game's world.
btCollisionShape* CopyShape(const btCollisionShape* s, Shapes& shapes, Meshes& meshes) {
  btCollisionShape* out = nullptr;
  switch (s->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: out = new btBoxShape(*static_cast<const btBoxShape*>(s)); break;
    case SPHERE_SHAPE_PROXYTYPE: out = new btSphereShape(*static_cast<const btSphereShape*>(s)); break;
    // The X and Z capsules differ from the Y one only by the axis, which the copy keeps.
    case CAPSULE_SHAPE_PROXYTYPE: out = new btCapsuleShape(*static_cast<const btCapsuleShape*>(s)); break;
    case EMPTY_SHAPE_PROXYTYPE: out = new btEmptyShape(); break;
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: out = CopyMesh(static_cast<const btBvhTriangleMeshShape*>(s), meshes); break;
    case SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE: {
      auto* scaled = static_cast<const btScaledBvhTriangleMeshShape*>(s);
      btBvhTriangleMeshShape* mesh = CopyMesh(scaled->getChildShape(), meshes);
      if (!mesh) return nullptr;
      // The inner mesh gets its margin here, since the common code at the end sets only that of
      // the outer shape.
      mesh->setMargin(scaled->getChildShape()->getMargin());
      shapes.emplace_back(mesh);
      out = new btScaledBvhTriangleMeshShape(mesh, scaled->getLocalScaling());
      break;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
      auto* compound = static_cast<const btCompoundShape*>(s);
      auto copy = std::make_unique<btCompoundShape>(compound->getDynamicAabbTree() != nullptr, compound->getNumChildShapes());
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        // A compound does not own its children: the recursive call has already stored this one in
        // `shapes`. The child also has its margin by now, which addChildShape needs to work out
        // the compound's bounds.
        btCollisionShape* child = CopyShape(compound->getChildShape(i), shapes, meshes);
        // One child that cannot be copied gives up the whole compound; children copied so far stay
        // in `shapes` and go with the entry.
        if (!child) return nullptr;
        copy->addChildShape(compound->getChildTransform(i), child);
      }
      out = copy.release();
      break;
    }
    default: return nullptr;
  }
  if (!out) return nullptr;
  out->setMargin(s->getMargin());
  shapes.emplace_back(out);
  return out;
}

// Everything a collision object carries into a step, from `g` to `o`.
void CopyObjectSettings(const btCollisionObject& g, btCollisionObject& o) {
  o.setWorldTransform(g.getWorldTransform());
  o.setInterpolationWorldTransform(g.getInterpolationWorldTransform());
  o.setInterpolationLinearVelocity(g.getInterpolationLinearVelocity());
  o.setInterpolationAngularVelocity(g.getInterpolationAngularVelocity());
  o.setFriction(g.getFriction());
  o.setRestitution(g.getRestitution());
  o.setRollingFriction(g.getRollingFriction());
  o.setSpinningFriction(g.getSpinningFriction());
  // The getter answers for one mode at a time, so the mode bits are put together again here.
  const int anisotropic = (g.hasAnisotropicFriction(btCollisionObject::CF_ANISOTROPIC_FRICTION)
                               ? btCollisionObject::CF_ANISOTROPIC_FRICTION
                               : 0) |
                          (g.hasAnisotropicFriction(btCollisionObject::CF_ANISOTROPIC_ROLLING_FRICTION)
                               ? btCollisionObject::CF_ANISOTROPIC_ROLLING_FRICTION
                               : 0);
  if (anisotropic) o.setAnisotropicFriction(g.getAnisotropicFriction(), anisotropic);
  if (g.getCollisionFlags() & btCollisionObject::CF_HAS_CONTACT_STIFFNESS_DAMPING)
    o.setContactStiffnessAndDamping(g.getContactStiffness(), g.getContactDamping());
  o.setContactProcessingThreshold(g.getContactProcessingThreshold());
  o.setCcdMotionThreshold(g.getCcdMotionThreshold());
  o.setCcdSweptSphereRadius(g.getCcdSweptSphereRadius());
  o.setHitFraction(g.getHitFraction());
  // The flags go last and replace whatever the setters above raised on their own, so that both
  // objects end up with equal flags.
  o.setCollisionFlags(g.getCollisionFlags());
}

bool SameTransform(const btTransform& a, const btTransform& b) {
  // Exact comparison with no tolerance: a pose that was copied and left alone compares equal, and
  // the smallest move counts as one.
  return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

// One list kept between calls, so that testing a trigger need not allocate each time. It is
// shared, so NearCallback must run on one thread at a time.
btManifoldArray& Scratch() {
  static btManifoldArray manifolds;
  return manifolds;
}

}  // namespace

MirrorWorld::MirrorWorld(btDiscreteDynamicsWorld& game, SideSource side) : game_(game), side_(std::move(side)) {
  // The game's pool sizes: what does not fit is taken from the heap, in both worlds alike.
  btDefaultCollisionConstructionInfo pools;
  // The casts find the game's pool sizes when it uses Bullet's default classes; with others the
  // default sizes stay.
  auto* gameDispatcher = dynamic_cast<btCollisionDispatcher*>(game.getDispatcher());
  if (gameDispatcher) {
    if (auto* c = dynamic_cast<btDefaultCollisionConfiguration*>(gameDispatcher->getCollisionConfiguration())) {
      pools.m_defaultMaxPersistentManifoldPoolSize = c->getPersistentManifoldPool()->getMaxCount();
      pools.m_defaultMaxCollisionAlgorithmPoolSize = c->getCollisionAlgorithmPool()->getMaxCount();
    }
  }
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  dispatcher_->setNearCallback(&MirrorWorld::NearCallback);
  if (gameDispatcher) dispatcher_->setDispatcherFlags(gameDispatcher->getDispatcherFlags());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  if (auto* b = dynamic_cast<btDbvtBroadphase*>(game.getBroadphase())) {
    broadphase_->m_prediction = b->m_prediction;
    broadphase_->m_deferedcollide = b->m_deferedcollide;
    broadphase_->m_dupdates = b->m_dupdates;
    broadphase_->m_fupdates = b->m_fupdates;
    broadphase_->m_cupdates = b->m_cupdates;
  }
  // Must be set before the Follow at the end adds objects, since pairs made without it would not
  // have been filtered.
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(game.getGravity());
  world_->setForceUpdateAllAabbs(game.getForceUpdateAllAabbs());
  world_->setSynchronizeAllMotionStates(game.getSynchronizeAllMotionStates());
  world_->setApplySpeculativeContactRestitution(game.getApplySpeculativeContactRestitution());
  world_->setLatencyMotionStateInterpolation(game.getLatencyMotionStateInterpolation());
  world_->getSimulationIslandManager()->setSplitIslands(game.getSimulationIslandManager()->getSplitIslands());
  world_->getSolverInfo() = game.getSolverInfo();
  btDispatcherInfo& info = world_->getDispatchInfo();
  // The dispatch settings are copied whole, but the drawer pointer belongs to each world and is
  // put back afterwards.
  btIDebugDraw* draw = info.m_debugDraw;
  info = game.getDispatchInfo();
  info.m_debugDraw = draw;
  // The first Follow finds no entries and so builds all of them; it needs the world and both pair
  // rules ready.
  Follow();
}

MirrorWorld::~MirrorWorld() {
  // Objects leave the world before their entries free them, and the world goes before the solver,
  // broadphase, dispatcher and configuration it points to.
  for (auto& e : entries_) {
    if (e->body)
      world_->removeRigidBody(e->body);
    else
      world_->removeCollisionObject(e->object.get());
  }
  entries_.clear();
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
}

bool MirrorWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
  if (a->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE ||
      b->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE)
    return false;
  const Side& sa = SideOf(a);
  const Side& sb = SideOf(b);
  // Static against static never counts, nor a body against its own parts and triggers.
  if (sa.body < 0 && sb.body < 0) return false;
  // Slot 3 and -1 (moved by no body) differ, so they may pair; body 3 and a trigger that follows
  // it both carry 3 and do not. Layers and detection are left to NearCallback.
  return sa.body != sb.body;
}

void MirrorWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // Bullet's own rule: a pair of sleeping objects keeps what it has.
  if (!o0->isActive() && !o1->isActive()) return;
  const Side& a = SideOf(o0);
  const Side& b = SideOf(o1);
  // A side on layers 0 and 2 has layer bits 5: a mask of 4 meets it, a mask of 2 does not. Only
  // a's mask is tested, which is enough as long as the layer table is symmetric.
  if (!a.detect || !b.detect || !(a.mask & b.layers)) return;
  const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
  // A solid pair needs a body the contact can move.
  if (!trigger && o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) return;
  if (trigger && pair.m_algorithm) {
    // A trigger counts only what overlaps now: each test starts from no points.
    btManifoldArray& manifolds = Scratch();
    // getAllContactManifolds appends, so what the last trigger left in the shared list has to go
    // first.
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
      if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// True when the entry can no longer be updated in place and Follow must drop and rebuild it.
bool MirrorWorld::Stale(const Entry& e, const btCollisionObject& g) {
  if (e.gameShape != g.getCollisionShape()) return true;
  // Bullet gives out a new id whenever an object enters the broadphase, so this also catches one
  // that was removed and added again, or a new object at an old address.
  if (!g.getBroadphaseHandle() || g.getBroadphaseHandle()->m_uniqueId != e.proxyId) return true;
  if ((btRigidBody::upcast(&g) != nullptr) != (e.body != nullptr)) return true;
  // A collision object changing kind is taken out and put back, as a body is (below, in place).
  if (!e.body && e.gameFlags != g.getCollisionFlags()) return true;
  // A compound's children may have been moved in place.
  if (g.getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    auto* gc = static_cast<const btCompoundShape*>(g.getCollisionShape());
    auto* mc = static_cast<const btCompoundShape*>(e.object->getCollisionShape());
    // Settles a differing count first, so that the loop's index is valid in both compounds.
    if (gc->getNumChildShapes() != mc->getNumChildShapes()) return true;
    for (int i = 0; i < gc->getNumChildShapes(); ++i)
      if (!SameTransform(gc->getChildTransform(i), mc->getChildTransform(i))) return true;
  }
  return false;
}

// Makes the copy of one game object, adds it to the world and returns its entry, or null when the
// shape cannot be copied.
MirrorWorld::Entry* MirrorWorld::Build(const btCollisionObject& g) {
  auto e = std::make_unique<Entry>();
  e->game = &g;
  e->proxyId = g.getBroadphaseHandle() ? g.getBroadphaseHandle()->m_uniqueId : -1;
  e->gameShape = g.getCollisionShape();
  e->gameFlags = g.getCollisionFlags();
  btCollisionShape* shape = CopyShape(g.getCollisionShape(), e->shapes, e->meshes);
  if (!shape) {
    std::fprintf(stderr, "mirror world: no copy of shape type %d; that object is left out\n",
                 g.getCollisionShape()->getShapeType());
    // Remembered with its broadphase id, so that Follow does not try again, or print again, until
    // the object enters the game's world anew.
    skipped_[&g] = e->proxyId;
    return nullptr;
  }
  // Asked once per entry; later Follows reuse it until the entry is rebuilt.
  e->side = side_(g);
  if (const btRigidBody* gb = btRigidBody::upcast(&g)) {
    e->gameInvMass = gb->getInvMass();
    e->motion = std::make_unique<btDefaultMotionState>(g.getWorldTransform());
    btRigidBody::btRigidBodyConstructionInfo info(gb->getMass(), e->motion.get(), shape, gb->getLocalInertia());
    auto body = std::make_unique<btRigidBody>(info);
    body->setFlags(gb->getFlags());
    body->setDamping(gb->getLinearDamping(), gb->getAngularDamping());
    body->setSleepingThresholds(gb->getLinearSleepingThreshold(), gb->getAngularSleepingThreshold());
    body->setLinearFactor(gb->getLinearFactor());
    body->setAngularFactor(gb->getAngularFactor());
    CopyObjectSettings(g, *body);
    body->setLinearVelocity(gb->getLinearVelocity());
    body->setAngularVelocity(gb->getAngularVelocity());
    // The entry and its side must be complete before the body is added: joining the world can make
    // pairs at once, and PairFilter then asks for the side.
    body->setUserPointer(e.get());
    body->updateInertiaTensor();
    world_->addRigidBody(body.get());
    // Adding a body can give it the world's gravity, so the game's own value for it is set
    // afterwards.
    body->setGravity(gb->getGravity());
    e->body = body.get();
    e->object = std::move(body);
  } else {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape);
    CopyObjectSettings(g, *object);
    object->setUserPointer(e.get());
    world_->addCollisionObject(object.get());
    e->object = std::move(object);
  }
  // Set after joining, because Bullet puts static bodies to sleep as they are added. The forced
  // form is needed since the plain setter will not leave the states that disable deactivation or
  // simulation.
  e->object->forceActivationState(g.getActivationState());
  e->object->setDeactivationTime(g.getDeactivationTime());
  e->followed = g.getWorldTransform().getOrigin();
  // The entry stays at the same heap address when its unique_ptr moves, so the map and the user
  // pointer remain valid however `entries_` is reordered.
  Entry* out = e.get();
  entries_.push_back(std::move(e));
  byGame_[&g] = out;
  return out;
}

void MirrorWorld::Drop(Entry* e) {
  if (e->body)
    world_->removeRigidBody(e->body);
  else
    world_->removeCollisionObject(e->object.get());
  auto it = byGame_.find(e->game);
  // Erased only if it still leads here, so that a newer entry for the same game object would keep
  // its place.
  if (it != byGame_.end() && it->second == e) byGame_.erase(it);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].get() != e) continue;
    // The last entry takes the freed place, so removal is cheap but the order of `entries_` is not
    // kept.
    std::swap(entries_[i], entries_.back());
    entries_.pop_back();
    break;
  }
}

// Brings one existing copy up to the game's state: a kinematic body is sent towards the game's
// pose, other bodies are measured and then overwritten, and plain collision objects only have
// their pose moved.
void MirrorWorld::Copy(Entry& e, const btCollisionObject& g) {
  btCollisionObject& o = *e.object;
  if (e.body) {
    // Never null here: Stale has made Follow rebuild any entry whose kind no longer matches.
    const btRigidBody& gb = *btRigidBody::upcast(&g);
    btRigidBody& b = *e.body;
    if (e.gameFlags != g.getCollisionFlags() || e.gameInvMass != gb.getInvMass()) {
      // Made kinematic or dynamic, or given another mass, in place, as the game does it.
      e.gameFlags = g.getCollisionFlags();
      e.gameInvMass = gb.getInvMass();
      // Mass comes first: setMassProps changes the static flag by itself, which the next line
      // corrects, and Bullet stores gravity as a force that depends on the mass.
      b.setMassProps(gb.getMass(), gb.getLocalInertia());
      b.setCollisionFlags(g.getCollisionFlags());
      b.setGravity(gb.getGravity());
      // All poses start at the game's, so a body that has just turned kinematic has no distance to
      // cover below and gains no velocity from the switch.
      b.setInterpolationWorldTransform(g.getWorldTransform());
      b.setWorldTransform(g.getWorldTransform());
      e.motion->setWorldTransform(g.getWorldTransform());
      b.updateInertiaTensor();
      b.forceActivationState(g.getActivationState());
    }
    if (b.isKinematicObject()) {
      // Travels from where it stands to the game's pose over the next step.
      b.setInterpolationWorldTransform(b.getWorldTransform());
      // Bullet reads a kinematic body's target from its motion state and derives the velocity from
      // the distance: 0.1 units in a step of 1/60 s gives 6 units a second.
      e.motion->setWorldTransform(g.getWorldTransform());
      b.setWorldTransform(g.getWorldTransform());
    } else {
      // Measured before the copy is overwritten. If the game's body went from x = 0 to 0.100 and
      // the copy reached 0.098, the gap is 0.002 and the travel 0.100. Zero gravity marks the body
      // as floating.
      const btVector3& at = g.getWorldTransform().getOrigin();
      // Bodies the game had awake at the last Follow too: a body it woke in between stood still
      // here, which says nothing of how well the copy follows.
      if (g.isActive() && e.followedAwake)
        gaps_.push_back({static_cast<float>((b.getWorldTransform().getOrigin() - at).length()),
                         static_cast<float>((e.followed - at).length()), gb.getGravity().isZero()});
      e.followed = at;
      e.followedAwake = g.isActive();
      // Has to be worked out before CopyObjectSettings, which makes the two poses equal.
      const bool moved = !SameTransform(b.getWorldTransform(), g.getWorldTransform());
      // The pose and what the game may change on a live body (a piece being pulled floats).
      CopyObjectSettings(g, b);
      b.setLinearVelocity(gb.getLinearVelocity());
      b.setAngularVelocity(gb.getAngularVelocity());
      b.setGravity(gb.getGravity());
      b.setDamping(gb.getLinearDamping(), gb.getAngularDamping());
      b.setLinearFactor(gb.getLinearFactor());
      b.setAngularFactor(gb.getAngularFactor());
      // The world-space inertia depends on the rotation just copied.
      b.updateInertiaTensor();
      if (b.getActivationState() != g.getActivationState()) b.forceActivationState(g.getActivationState());
      // Carried over so that both bodies count towards sleep from the same moment.
      b.setDeactivationTime(g.getDeactivationTime());
      // The step updates the boxes of awake bodies; a sleeping one moved here needs its own.
      if (moved && !b.isActive()) world_->updateSingleAabb(&b);
    }
    return;
  }
  const bool moved = !SameTransform(o.getWorldTransform(), g.getWorldTransform());
  // Only the pose and its box are handled here; Follow sets the activation state afterwards, since
  // for triggers that depends on the bodies.
  if (moved) {
    o.setWorldTransform(g.getWorldTransform());
    o.setInterpolationWorldTransform(g.getInterpolationWorldTransform());
    world_->updateSingleAabb(&o);
  }
}

void MirrorWorld::Follow() {
  // Entries stamped with this number were met in this pass; the loop at the end drops those with
  // an older one.
  ++pass_;
  gaps_.clear();
  const btCollisionObjectArray& objects = game_.getCollisionObjectArray();
  // Bodies first: a trigger following a body is tested while that body is awake.
  std::unordered_set<int> awakeBodies;
  std::vector<std::pair<Entry*, const btCollisionObject*>> others;
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject& g = *objects[i];
    auto it = byGame_.find(&g);
    Entry* e = it != byGame_.end() ? it->second : nullptr;
    if (e && Stale(*e, g)) {
      Drop(e);
      e = nullptr;
    }
    if (!e) {
      // Passed over only while the id is unchanged; after re-entering the game's world the object
      // gets another try.
      auto skipped = skipped_.find(&g);
      if (skipped != skipped_.end() && g.getBroadphaseHandle() && skipped->second == g.getBroadphaseHandle()->m_uniqueId)
        continue;
      e = Build(g);
    }
    if (!e) continue;
    e->seen = pass_;
    if (e->body) {
      Copy(*e, g);
      // Kinematic bodies are left out, so a trigger that follows one is woken only by its own
      // movement.
      if (g.isActive() && !g.isStaticOrKinematicObject()) awakeBodies.insert(e->side.body);
    } else {
      others.emplace_back(e, &g);
    }
  }
  for (auto& [e, g] : others) {
    btCollisionObject& o = *e->object;
    // Taken before Copy, after which the poses are equal and the move could no longer be seen.
    const bool moved = !SameTransform(o.getWorldTransform(), g->getWorldTransform());
    Copy(*e, *g);
    int state = g->getActivationState();
    // The game's triggers stay asleep to Bullet and are tested by the game whenever they moved or
    // what they follow is awake; here that is Bullet's own rule for an awake object.
    if (!o.hasContactResponse())
      state = moved || (e->side.body >= 0 && awakeBodies.count(e->side.body)) ? ACTIVE_TAG : ISLAND_SLEEPING;
    if (o.getActivationState() != state) o.forceActivationState(state);
  }
  // Runs from the back because Drop moves the last entry into the gap. With 5 entries, dropping
  // number 2 brings number 4 there, which has already been checked.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    if (entries_[i]->seen != pass_) Drop(entries_[i].get());
  }
}

void MirrorWorld::Step(int steps, btScalar dt) {
  // With 0 substeps Bullet advances by exactly dt, keeping no remainder and interpolating nothing:
  // 2 steps of 1/60 s move the world on by 1/30 s, and 0 steps leave it as it is.
  for (int i = 0; i < steps; ++i) world_->stepSimulation(dt, 0, dt);
}

// Takes either world, so the game and its copy are counted by the same rules.
MirrorWorld::Counts MirrorWorld::CountOf(btDiscreteDynamicsWorld& w) {
  Counts c;
  c.objects = w.getNumCollisionObjects();
  c.pairs = w.getPairCache()->getNumOverlappingPairs();
  btDispatcher* d = w.getDispatcher();
  c.manifolds = d->getNumManifolds();
  // A manifold without points still counts as a manifold but adds nothing here.
  for (int i = 0; i < c.manifolds; ++i) c.points += d->getManifoldByIndexInternal(i)->getNumContacts();
  // Bullet's non-static list includes kinematic bodies, which the test below leaves out of the
  // awake count.
  const auto& bodies = w.getNonStaticRigidBodies();
  for (int i = 0; i < bodies.size(); ++i)
    if (!bodies[i]->isStaticOrKinematicObject() && bodies[i]->isActive()) ++c.awake;
  return c;
}
