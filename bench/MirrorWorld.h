#pragma once
// A plain Bullet world that copies the game's own Bullet world object for object, for benches to
// time Bullet doing exactly the game's physics with nothing of ours in the step.
//
// Each game object gets one of its own: equal shapes (primitives copied, compounds and triangle
// meshes rebuilt child for child and triangle for triangle), the same collision flags (triggers
// answer no contacts, kinematic bodies), mass and inertia, damping, friction and restitution,
// sleeping thresholds and gravity, added in the same order; the world takes the game's solver,
// dispatch and broadphase settings. The game's pair rules are put in Bullet's terms: the
// broadphase keeps what the game's keeps (not static against static, not a body against its own
// parts or triggers), and the narrow phase tests what the game's tests (layers, a solid pair
// needs a moving body, a trigger starts each test from no points, sleeping pairs are left alone,
// and a trigger that moved since the last frame, or whose body is awake, is tested against what
// it overlaps).
//
// Follow() copies the state of the game's objects in (poses, velocities, sleep; a kinematic body
// is handed its new pose so that Bullet derives its velocity, as it does in the game) and adds,
// rebuilds or drops objects as the game did. Step() is then plain Bullet.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class MirrorWorld {
 public:
  // What the game's pair rules need to know of one of its objects.
  struct Side {
    int body = -1;            // the body it belongs to (its own, the one it follows), -1 when static
    std::uint32_t layers = 0;  // the layers it stands on, one bit each
    std::uint32_t mask = 0;    // the layers those collide with
    bool detect = true;        // false: it takes part in no contact or trigger
  };
  using SideSource = std::function<Side(const btCollisionObject&)>;

  // Built from `game` as it stands now; `side` is asked once per object it copies.
  MirrorWorld(btDiscreteDynamicsWorld& game, SideSource side);
  ~MirrorWorld();
  MirrorWorld(const MirrorWorld&) = delete;
  MirrorWorld& operator=(const MirrorWorld&) = delete;

  btDiscreteDynamicsWorld& world() { return *world_; }
  // Takes the game world's state as it is now.
  void Follow();
  // `steps` steps of `dt`, as the game steps its world.
  void Step(int steps, btScalar dt);

  struct Counts {
    int objects = 0, pairs = 0, manifolds = 0, points = 0, awake = 0;
  };
  // Objects, broadphase pairs, contact manifolds, contact points and awake dynamic bodies of a world.
  static Counts CountOf(btDiscreteDynamicsWorld& w);
  // Game objects left out so far, for a shape the copy cannot make.
  int left() const { return static_cast<int>(skipped_.size()); }
  // At the last Follow, one for each of the game's dynamic bodies awake then and at the Follow
  // before: how far its copy stood from it (where the copy's own steps had left it) and how far it
  // had moved in the game since the Follow before. Bodies with gravity off are told apart: the
  // game moves those itself (a pull each step, or their pose set), which the copy does not get.
  struct Gap {
    float gap, travel;
    bool floating;
  };
  const std::vector<Gap>& gaps() const { return gaps_; }

 private:
  struct Entry {
    const btCollisionObject* game = nullptr;
    int proxyId = -1;  // the game object's broadphase id: tells a new object at a freed address
    const btCollisionShape* gameShape = nullptr;
    int gameFlags = 0;
    btScalar gameInvMass = 0;
    Side side;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;    // triangles the shapes below read
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // owned; the object's shape is the last
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for the game's bodies
    btRigidBody* body = nullptr;
    btVector3 followed{0, 0, 0};  // where the game's object stood at the last Follow
    bool followedAwake = false;   // and whether it was awake then
    unsigned seen = 0;
  };

  class PairFilter : public btOverlapFilterCallback {
   public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };

  static const Side& SideOf(const btCollisionObject* o) { return static_cast<const Entry*>(o->getUserPointer())->side; }
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  // Whether the entry no longer stands for the game object (rebuilt shape, new kind).
  static bool Stale(const Entry& e, const btCollisionObject& g);
  Entry* Build(const btCollisionObject& g);
  void Drop(Entry* e);
  void Copy(Entry& e, const btCollisionObject& g);

  btDiscreteDynamicsWorld& game_;
  SideSource side_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  PairFilter filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<const btCollisionObject*, Entry*> byGame_;
  // Game objects whose shape has no copy here, by their broadphase id (told once).
  std::unordered_map<const btCollisionObject*, int> skipped_;
  unsigned pass_ = 0;
  std::vector<Gap> gaps_;
};
