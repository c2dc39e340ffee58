/**
 * One fake game world: its entities, its clock and its rules, the `world`
 * and `system` objects its scripts see, and the controls a test drives it
 * with (spawn, equip, swing, hit, attack, use, step).
 *
 * A tick, as `step()` runs it: the after-events raised during the tick are
 * delivered (and those they raise, until none is left), dead mobs are
 * removed and dead players revived, the clock advances, and the jobs that
 * are due (`system.run`, `runTimeout`, `runInterval`) run. What a test does
 * between two steps happens during the tick.
 *
 * The hurt rules: a hurt by an entity attack on a player who blocks with a
 * shield (sneaking, the shield in a hand, no `minecraft:shield` cooldown,
 * the attacker in front) does nothing; otherwise the hurt before-event runs
 * at once and may change or cancel the damage; then a mob hurt in the last
 * 10 ticks takes only what exceeds the damage of that hurt, and nothing if
 * nothing does; what it takes raises the hurt after-event. `applyDamage`
 * follows the same rules as a hit.
 */
import { performance } from "node:perf_hooks";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { Entity, type EntityWorld, type MobOptions, Player, type Vector3 } from "./entities.js";
import { AfterSignal, BeforeSignal, type CallbackRunner, type OptionFilters } from "./events.js";
import { definitionFromItemFile, HAND_DAMAGE, ItemStack } from "./items.js";
import { beginEarly, endEarly, expose, unwrap, UnsupportedError } from "./surface.js";
import { enumOf, serverTypings } from "./typings.js";

/** Ticks after a hurt during which a mob takes only damage above that hurt's. */
export const HURT_IMMUNITY_TICKS = 10;
/** How far a survival player's melee hit reaches. */
export const MELEE_REACH = 3;
/** The critical hit's factor: a hit while falling. */
export const CRITICAL_FACTOR = 1.5;
/** Rounds of after-events raising after-events before the world calls it a loop. */
const MAX_DELIVERY_ROUNDS = 64;

/** One hurt that landed: who, how much, from what. */
export interface HurtRecord {
  tick: number;
  victim: string;
  damage: number;
  cause: string;
  attacker: string | undefined;
}

export interface CallbackError {
  what: string;
  error: unknown;
}

interface Job {
  id: number;
  due: number;
  interval: number | undefined;
  callback: () => void;
}

const damageCauseFilter = {
  allowedDamageCauses: (causes: string[]) => (event: { damageSource: { cause: string } }) =>
    causes.includes(event.damageSource.cause),
};

const entityFilters = {
  entityTypes: (types: string[]) => (event: { hurtEntity?: Entity; damagingEntity?: Entity }) =>
    types.includes((event.hurtEntity ?? event.damagingEntity)?.typeId ?? ""),
};

function dot(a: Vector3, b: Vector3): number {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

/** Distance along a ray from `origin` in unit `direction` to where it enters a box, or undefined if it misses. */
function rayEntry(origin: Vector3, direction: Vector3, box: { center: Vector3; extent: Vector3 }): number | undefined {
  let near = Number.NEGATIVE_INFINITY;
  let far = Number.POSITIVE_INFINITY;
  for (const axis of ["x", "y", "z"] as const) {
    const low = box.center[axis] - box.extent[axis];
    const high = box.center[axis] + box.extent[axis];
    if (Math.abs(direction[axis]) < 1e-12) {
      if (origin[axis] < low || origin[axis] > high) return undefined;
      continue;
    }
    let t1 = (low - origin[axis]) / direction[axis];
    let t2 = (high - origin[axis]) / direction[axis];
    if (t1 > t2) [t1, t2] = [t2, t1];
    near = Math.max(near, t1);
    far = Math.min(far, t2);
  }
  if (near > far || far < 0) return undefined;
  return Math.max(near, 0);
}

export class FakeGame implements CallbackRunner, EntityWorld {
  tick = 0;
  readonly entities = new Map<string, Entity>();
  readonly hurts: HurtRecord[] = [];
  readonly errors: CallbackError[] = [];
  readonly particles: { tick: number; id: string; location: Vector3 }[] = [];
  readonly sounds: { tick: number; id: string; location: Vector3 }[] = [];
  /** Time spent in the scripts' callbacks, in milliseconds. */
  scriptMilliseconds = 0;

  private nextEntity = 1;
  private nextJob = 1;
  private jobs: Job[] = [];
  private afterQueue: (() => void)[] = [];
  private callbackDepth = 0;

  readonly after = {
    entityHurt: new AfterSignal<any>(this, "entityHurt", { ...damageCauseFilter, ...entityFilters }),
    entityHitEntity: new AfterSignal<any>(this, "entityHitEntity", entityFilters),
    playerSwingStart: new AfterSignal<any>(this, "playerSwingStart", {}),
    itemUse: new AfterSignal<any>(this, "itemUse", {}),
    playerLeave: new AfterSignal<any>(this, "playerLeave", {}),
  };
  readonly before = {
    entityHurt: new BeforeSignal<any>(this, "entityHurt", damageCauseFilter as OptionFilters<any>),
  };

  readonly dimensionFacade: object;
  /** `world` and `system` as the scripts see them. */
  readonly worldApi: object;
  readonly systemApi: object;

  /** `worldId` tells this world's modules apart from other worlds' (`?world=` of their URLs). */
  constructor(readonly worldId: string) {
    const game = this;
    this.dimensionFacade = expose(
      {
        id: "minecraft:overworld",
        getEntities(options?: Record<string, unknown>) {
          return game.query(options ?? {}).map((entity) => entity.api);
        },
        spawnParticle(effectName: string, location: Vector3) {
          game.particles.push({ tick: game.tick, id: effectName, location: { ...location } });
        },
        playSound(soundId: string, location: Vector3) {
          game.sounds.push({ tick: game.tick, id: soundId, location: { ...location } });
        },
      },
      "Dimension",
    );
    const afterEvents = {
      entityHurt: expose(this.after.entityHurt, "EntityHurtAfterEventSignal"),
      entityHitEntity: expose(this.after.entityHitEntity, "EntityHitEntityAfterEventSignal"),
      playerSwingStart: expose(this.after.playerSwingStart, "PlayerSwingStartAfterEventSignal"),
      itemUse: expose(this.after.itemUse, "ItemUseAfterEventSignal"),
      playerLeave: expose(this.after.playerLeave, "PlayerLeaveAfterEventSignal"),
    };
    const beforeEvents = { entityHurt: expose(this.before.entityHurt, "EntityHurtBeforeEventSignal") };
    this.worldApi = expose(
      {
        afterEvents: expose(afterEvents, "WorldAfterEvents"),
        beforeEvents: expose(beforeEvents, "WorldBeforeEvents"),
        getAllPlayers: () => game.players().map((player) => player.api),
        getEntity: (id: string) => {
          const entity = game.entities.get(id);
          return entity === undefined ? undefined : entity.api;
        },
        getDimension: (id: string) => {
          if (id !== "minecraft:overworld" && id !== "overworld") throw new UnsupportedError(`dimension ${id}`);
          return game.dimensionFacade;
        },
      },
      "World",
    );
    this.systemApi = expose(
      {
        get currentTick() {
          return game.tick;
        },
        run: (callback: () => void) => game.schedule(callback, 1, undefined),
        runTimeout: (callback: () => void, tickDelay = 1) => game.schedule(callback, Math.max(1, tickDelay), undefined),
        runInterval: (callback: () => void, tickInterval = 1) => {
          const every = Math.max(1, tickInterval);
          return game.schedule(callback, every, every);
        },
        clearRun: (runId: number) => {
          game.jobs = game.jobs.filter((job) => job.id !== runId);
        },
      },
      "System",
    );
  }

  // The world's side of the scripts' callbacks.

  runCallback(what: string, callback: () => void): void {
    const outermost = this.callbackDepth === 0;
    const start = outermost ? performance.now() : 0;
    this.callbackDepth += 1;
    try {
      callback();
    } catch (error) {
      this.errors.push({ what, error });
    } finally {
      this.callbackDepth -= 1;
      if (outermost) this.scriptMilliseconds += performance.now() - start;
    }
  }

  queueAfterEvent(delivery: () => void): void {
    this.afterQueue.push(delivery);
  }

  private schedule(callback: () => void, delay: number, interval: number | undefined): number {
    if (typeof callback !== "function") throw new TypeError("a job needs a function");
    const id = this.nextJob++;
    this.jobs.push({ id, due: this.tick + delay, interval, callback });
    return id;
  }

  // Loading packs.

  /** Reads the item definitions of a staged behaviour pack. */
  loadItems(packDir: string): void {
    let names: string[];
    try {
      names = readdirSync(join(packDir, "items"));
    } catch {
      return;
    }
    for (const name of names.sort()) {
      if (name.endsWith(".json")) definitionFromItemFile(JSON.parse(readFileSync(join(packDir, "items", name), "utf8")));
    }
  }

  /** Loads a script module (a file: URL) into this world in early execution, as the game loads a pack's entry. */
  async loadScript(fileUrl: string): Promise<void> {
    const url = new URL(fileUrl);
    url.searchParams.set("world", this.worldId);
    beginEarly();
    try {
      await import(url.href);
    } finally {
      endEarly();
    }
  }

  // Controls for tests.

  players(): Player[] {
    return [...this.entities.values()].filter((entity): entity is Player => entity instanceof Player);
  }

  spawnPlayer(name: string, location: Vector3, view?: Vector3): Player {
    const player = new Player(this, `-${this.nextEntity++}`, name, location, view);
    this.entities.set(player.id, player);
    return player;
  }

  spawnMob(typeId: string, location: Vector3, options: MobOptions = {}): Entity {
    const mob = new Entity(this, `${this.nextEntity++}`, typeId, location, options);
    this.entities.set(mob.id, mob);
    return mob;
  }

  /** Puts a new stack of an item into a slot ("Mainhand", "Offhand", ...); undefined empties it. */
  equip(entity: Entity, slot: string, itemId: string | undefined, enchantments: Record<string, number> = {}): void {
    if (entity.equipment === undefined) throw new Error(`${entity.typeId} has no equipment`);
    if (itemId === undefined) {
      entity.equipment.delete(slot);
      return;
    }
    const stack = unwrap(new ItemStack(itemId));
    for (const [id, level] of Object.entries(enchantments)) stack.enchantments.set(id, level);
    entity.equipment.set(slot, stack);
  }

  /** The player swings the held item in an attack (a hit or a miss). */
  swing(player: Player): void {
    const held = player.mainHand();
    this.after.playerSwingStart.fire(
      expose(
        { player: player.api, swingSource: enumOf(serverTypings(), "EntitySwingSource")["Attack"], ...(held === undefined ? {} : { heldItemStack: held.clone() }) },
        "PlayerSwingStartAfterEvent",
      ),
    );
  }

  /** The damage of a melee hit by `attacker` on `target`, as this edition deals it. */
  meleeDamage(attacker: Entity, target: Entity): number {
    const held = attacker.mainHand();
    let damage = held?.definition.damage ?? HAND_DAMAGE;
    const level = (id: string) => held?.enchantments.get(id) ?? 0;
    damage += 1.25 * level("sharpness");
    if (target.families.includes("undead")) damage += 2.5 * level("smite");
    if (target.families.includes("arthropod")) damage += 2.5 * level("bane_of_arthropods");
    if (attacker.falling && !attacker.onGround && !attacker.inWater && !attacker.climbing) damage *= CRITICAL_FACTOR;
    return damage;
  }

  /** A melee hit landing on `target` (the swing that made it is separate: see `attack`). */
  hit(attacker: Player, target: Entity): boolean {
    if (attacker.removed || target.removed) throw new Error("a removed entity cannot hit or be hit");
    this.after.entityHitEntity.fire(expose({ damagingEntity: attacker.api, hitEntity: target.api }, "EntityHitEntityAfterEvent"));
    return this.hurt(target, this.meleeDamage(attacker, target), "entityAttack", attacker);
  }

  /**
   * The player presses attack: the swing, and a hit on what the attack
   * reaches along the view. A piercing weapon hits every mob along the view
   * within its reach; anything else the first one within the melee reach.
   */
  attack(player: Player): Entity[] {
    const origin = player.getHeadLocation();
    const direction = player.view;
    const piercing = player.mainHand()?.definition.piercing;
    const along: { entity: Entity; distance: number }[] = [];
    for (const entity of this.entities.values()) {
      if (entity === player || entity.removed || entity.dead) continue;
      const box = entity.getAABB();
      const margin = piercing?.margin ?? 0;
      const grown = { center: box.center, extent: { x: box.extent.x + margin, y: box.extent.y + margin, z: box.extent.z + margin } };
      const distance = rayEntry(origin, direction, grown);
      if (distance !== undefined) along.push({ entity, distance });
    }
    along.sort((a, b) => a.distance - b.distance);
    const struck = piercing
      ? along.filter((hit) => hit.distance >= piercing.min && hit.distance <= piercing.max)
      : along.slice(0, 1).filter((hit) => hit.distance <= MELEE_REACH);
    this.swing(player);
    for (const { entity } of struck) this.hit(player, entity);
    return struck.map((hit) => hit.entity);
  }

  /** The player uses the held item: the game starts its cooldown, if it has one, and reports the use. */
  use(player: Player): boolean {
    const held = player.mainHand();
    if (held === undefined) return false;
    const cooldown = held.definition.cooldown;
    if (cooldown !== undefined) {
      if (player.getItemCooldown(cooldown.category) > 0) return false;
      player.startItemCooldown(cooldown.category, cooldown.ticks);
    }
    this.after.itemUse.fire(expose({ itemStack: held.clone(), source: player.api }, "ItemUseAfterEvent"));
    return true;
  }

  /** The player leaves the world. */
  leave(player: Player): void {
    player.removed = true;
    this.entities.delete(player.id);
    this.after.playerLeave.fire(expose({ playerId: player.id, playerName: player.name }, "PlayerLeaveAfterEvent"));
  }

  /** Whether a player blocks an attack by `attacker` with a shield. */
  blocks(victim: Entity, attacker: Entity): boolean {
    if (!(victim instanceof Player) || !victim.sneaking || victim.getItemCooldown("minecraft:shield") > 0) return false;
    const holdsShield = ["Offhand", "Mainhand"].some((slot) => victim.equipment?.get(slot)?.typeId === "minecraft:shield");
    const toAttacker = { x: attacker.position.x - victim.position.x, y: 0, z: attacker.position.z - victim.position.z };
    return holdsShield && dot({ x: victim.view.x, y: 0, z: victim.view.z }, toAttacker) > 0;
  }

  hurt(victim: Entity, amount: number, cause: string, damagingEntity: Entity | undefined): boolean {
    if (victim.removed || victim.dead || !(amount > 0)) return false;
    if (cause === "entityAttack" && damagingEntity !== undefined && this.blocks(victim, damagingEntity)) return false;
    const damageSource = { cause, ...(damagingEntity === undefined ? {} : { damagingEntity: damagingEntity.api }) };
    const before = { cancel: false, damage: amount, damageSource, hurtEntity: victim.api };
    this.before.entityHurt.fire(expose(before, "EntityHurtBeforeEvent"));
    if (before.cancel || !(before.damage > 0)) return false;
    let dealt = before.damage;
    if (this.tick - victim.lastHurtTick < HURT_IMMUNITY_TICKS) {
      if (before.damage <= victim.lastHurtDamage) return false;
      dealt = before.damage - victim.lastHurtDamage;
    } else {
      victim.lastHurtTick = this.tick;
    }
    victim.lastHurtDamage = before.damage;
    victim.health = Math.max(0, victim.health - dealt);
    this.hurts.push({ tick: this.tick, victim: victim.id, damage: dealt, cause, attacker: damagingEntity?.id });
    this.after.entityHurt.fire(expose({ damage: dealt, damageSource, hurtEntity: victim.api }, "EntityHurtAfterEvent"));
    return true;
  }

  private query(options: Record<string, unknown>): Entity[] {
    const { location, maxDistance, type, ...rest } = options;
    const unknown = Object.keys(rest).filter((key) => rest[key] !== undefined);
    if (unknown.length > 0) throw new UnsupportedError(`entity query options ${unknown.join(", ")}`);
    const centre = location as Vector3 | undefined;
    const reach = maxDistance as number | undefined;
    return [...this.entities.values()].filter((entity) => {
      if (entity.removed) return false;
      if (type !== undefined && entity.typeId !== type) return false;
      if (centre !== undefined && reach !== undefined) {
        const d = Math.hypot(entity.position.x - centre.x, entity.position.y - centre.y, entity.position.z - centre.z);
        if (d > reach) return false;
      }
      return true;
    });
  }

  /** Ends the current tick and starts the next one (see the top of this file). */
  step(ticks = 1): void {
    for (let i = 0; i < ticks; i++) {
      this.deliverAfterEvents();
      for (const entity of [...this.entities.values()]) {
        if (!entity.dead) continue;
        if (entity instanceof Player) {
          entity.health = entity.maxHealth;
        } else {
          entity.removed = true;
          this.entities.delete(entity.id);
        }
      }
      this.tick += 1;
      const due = this.jobs.filter((job) => job.due <= this.tick).sort((a, b) => a.due - b.due || a.id - b.id);
      for (const job of due) {
        if (job.interval === undefined) this.jobs = this.jobs.filter((other) => other !== job);
        else job.due = this.tick + job.interval;
        this.runCallback("system job", job.callback);
      }
    }
  }

  private deliverAfterEvents(): void {
    for (let round = 0; this.afterQueue.length > 0; round++) {
      if (round === MAX_DELIVERY_ROUNDS) {
        this.errors.push({ what: "after-events", error: new Error("after-events keep raising after-events") });
        this.afterQueue = [];
        return;
      }
      const queue = this.afterQueue;
      this.afterQueue = [];
      for (const delivery of queue) delivery();
    }
  }

  /** The damage each victim took, and how many hurts, since `fromTick`. */
  damageBy(victim: Entity, fromTick = 0): { total: number; hurts: number[] } {
    const hurts = this.hurts.filter((h) => h.victim === victim.id && h.tick >= fromTick).map((h) => h.damage);
    return { total: hurts.reduce((a, b) => a + b, 0), hurts };
  }
}
