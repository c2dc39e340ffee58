/**
 * Entry of the weapons' script: gives each of the five weapons its own
 * mechanic by listening to the game's events. The rules live in one module
 * per weapon; this file only reads the game's state, calls them and applies
 * their results.
 */
import {
  Entity,
  EntityDamageCause,
  EntitySwingSource,
  EquipmentSlot,
  ItemStack,
  Player,
  system,
  world,
} from "@minecraft/server";
import { shieldBreak } from "./battle_axe.js";
import { daggerDamage, isBehind } from "./dagger.js";
import { flatten, type Vec3 } from "./geometry.js";
import { CLEAVE_PUSH, cleaveDamage, cleaveTargets } from "./long_sword.js";
import { extendedReachTarget, SPEAR_REACH } from "./spear.js";
import { canSlam, SLAM_COOLDOWN_TICKS, SLAM_LIFT, SLAM_PUSH, SLAM_RADIUS, slamHits } from "./war_hammer.js";
import {
  BACKSTAB_PARTICLE,
  SHIELD_BREAK_SOUND,
  SLAM_COOLDOWN,
  SLAM_PARTICLE,
  SLAM_SOUND,
  SPEAR_HIT_SOUND,
} from "./resource_ids.js";
import { BATTLE_AXE, DAGGER, LONG_SWORD, SPEAR, statsOf, WAR_HAMMER } from "./weapons.js";

const SHIELD = "minecraft:shield";
const SHIELD_COOLDOWN = "shield";

/** Mobs being hurt by a weapon's extra damage now: their hurt events are not new hits. */
const extraHitVictims = new Set<string>();
/**
 * Tick of each player's last slam. The script keeps the rest itself: the
 * game may start the item's cooldown on use before the script sees the use.
 */
const lastSlamTick = new Map<string, number>();

function mainHandItem(entity: Entity): ItemStack | undefined {
  return entity.getComponent("minecraft:equippable")?.getEquipment(EquipmentSlot.Mainhand);
}

function spares(entity: Entity, player: Player): boolean {
  return entity.getComponent("minecraft:tameable")?.tamedToPlayerId === player.id;
}

function isLiving(entity: Entity): boolean {
  return entity.isValid && entity.getComponent("minecraft:health") !== undefined;
}

/** Hurts a mob as the player's attack, without the hit counting as a new weapon hit. */
function strike(entity: Entity, player: Player, damage: number): void {
  extraHitVictims.add(entity.id);
  try {
    entity.applyDamage(damage, { cause: EntityDamageCause.entityAttack, damagingEntity: player });
  } finally {
    extraHitVictims.delete(entity.id);
  }
}

function push(entity: Entity, from: Vec3, strength: number, lift: number): void {
  const away = flatten({ x: entity.location.x - from.x, y: 0, z: entity.location.z - from.z });
  entity.applyKnockback({ x: away.x * strength, z: away.z * strength }, lift);
}

function livingAround(player: Player, centre: Vec3, radius: number): Entity[] {
  return player.dimension.getEntities({ location: centre, maxDistance: radius + 1 }).filter(isLiving);
}

// Dagger: double damage from behind. A before-event may change the damage only.
world.beforeEvents.entityHurt.subscribe(
  (event) => {
    const player = event.damageSource.damagingEntity;
    if (!(player instanceof Player) || event.damageSource.damagingProjectile !== undefined) return;
    if (extraHitVictims.has(event.hurtEntity.id) || mainHandItem(player)?.typeId !== DAGGER) return;
    const target = event.hurtEntity;
    if (!isBehind(target.location, target.getViewDirection(), player.location)) return;
    event.damage = daggerDamage(event.damage, true);
    const at = target.getHeadLocation();
    system.run(() => {
      if (target.isValid) target.dimension.spawnParticle(BACKSTAB_PARTICLE, at);
    });
  },
  { allowedDamageCauses: [EntityDamageCause.entityAttack] },
);

// Long sword: the hit cuts the other mobs in the arc in front.
world.afterEvents.entityHurt.subscribe(
  (event) => {
    const player = event.damageSource.damagingEntity;
    if (!(player instanceof Player) || event.damageSource.damagingProjectile !== undefined) return;
    if (extraHitVictims.has(event.hurtEntity.id) || mainHandItem(player)?.typeId !== LONG_SWORD) return;
    const look = player.getViewDirection();
    const nearby = livingAround(player, player.location, 2.5);
    const byId = new Map(nearby.map((entity) => [entity.id, entity]));
    const targets = cleaveTargets(
      { id: player.id, location: player.location, look },
      event.hurtEntity.id,
      nearby.map((entity) => ({ id: entity.id, location: entity.location, hostileToAttacker: !spares(entity, player) })),
    );
    const damage = cleaveDamage(event.damage);
    for (const target of targets) {
      const entity = byId.get(target.id);
      if (entity === undefined) continue;
      push(entity, player.location, CLEAVE_PUSH, 0.2);
      strike(entity, player, damage);
    }
  },
  { allowedDamageCauses: [EntityDamageCause.entityAttack] },
);

// Battle axe: a hit on a blocking player stops and wears the shield.
world.afterEvents.entityHitEntity.subscribe((event) => {
  const player = event.damagingEntity;
  const target = event.hitEntity;
  if (!(player instanceof Player) || !(target instanceof Player) || mainHandItem(player)?.typeId !== BATTLE_AXE) return;
  const equipment = target.getComponent("minecraft:equippable");
  if (equipment === undefined) return;
  const slot = [EquipmentSlot.Offhand, EquipmentSlot.Mainhand].find((s) => equipment.getEquipment(s)?.typeId === SHIELD);
  const shield = slot === undefined ? undefined : equipment.getEquipment(slot);
  const durability = shield?.getComponent("minecraft:durability");
  const result = shieldBreak({
    blocking: target.isSneaking,
    holdsShield: shield !== undefined,
    damage: durability?.damage ?? 0,
    maxDurability: durability?.maxDurability ?? 1,
  });
  if (result === undefined || slot === undefined || shield === undefined || durability === undefined) return;
  if (result.breaks) {
    equipment.setEquipment(slot, undefined);
    target.dimension.playSound(SHIELD_BREAK_SOUND, target.location);
    return;
  }
  durability.damage = result.newDamage;
  equipment.setEquipment(slot, shield);
  target.startItemCooldown(SHIELD_COOLDOWN, result.disableTicks);
});

// Spear: a thrust reaches mobs beyond the normal reach.
world.afterEvents.playerLeave.subscribe((event) => {
  lastSlamTick.delete(event.playerId);
});

world.afterEvents.playerSwingStart.subscribe((event) => {
  if (event.swingSource !== EntitySwingSource.Attack || event.heldItemStack?.typeId !== SPEAR) return;
  const player = event.player;
  const hits = player
    .getEntitiesFromViewDirection({ maxDistance: SPEAR_REACH })
    .filter((hit) => hit.entity.id !== player.id && isLiving(hit.entity));
  const head = player.getHeadLocation();
  const block = player.getBlockFromViewDirection({ maxDistance: SPEAR_REACH });
  const blockDistance =
    block === undefined
      ? undefined
      : Math.hypot(
          block.block.location.x + block.faceLocation.x - head.x,
          block.block.location.y + block.faceLocation.y - head.y,
          block.block.location.z + block.faceLocation.z - head.z,
        );
  const target = extendedReachTarget(
    hits.map((hit) => ({ id: hit.entity.id, distance: hit.distance })),
    blockDistance,
  );
  const entity = target === undefined ? undefined : hits.find((hit) => hit.entity.id === target.id)?.entity;
  if (entity === undefined || spares(entity, player)) return;
  strike(entity, player, statsOf(SPEAR)?.damage ?? 0);
  player.dimension.playSound(SPEAR_HIT_SOUND, entity.location);
});

// War hammer: using it on the ground slams the ground around the player.
world.afterEvents.itemUse.subscribe((event) => {
  if (event.itemStack.typeId !== WAR_HAMMER) return;
  const player = event.source;
  const now = system.currentTick;
  if (!canSlam(player.isOnGround, now, lastSlamTick.get(player.id))) return;
  lastSlamTick.set(player.id, now);
  // Shows the rest on the item in the hotbar.
  player.startItemCooldown(SLAM_COOLDOWN, SLAM_COOLDOWN_TICKS);
  const centre = player.location;
  const nearby = livingAround(player, centre, SLAM_RADIUS);
  const byId = new Map(nearby.map((entity) => [entity.id, entity]));
  const hits = slamHits(
    player.id,
    centre,
    nearby.map((entity) => ({ id: entity.id, location: entity.location, hostileToAttacker: !spares(entity, player) })),
  );
  for (const hit of hits) {
    const entity = byId.get(hit.id);
    if (entity === undefined) continue;
    push(entity, centre, SLAM_PUSH, SLAM_LIFT);
    strike(entity, player, hit.damage);
  }
  player.dimension.spawnParticle(SLAM_PARTICLE, centre);
  player.dimension.playSound(SLAM_SOUND, centre);
});
