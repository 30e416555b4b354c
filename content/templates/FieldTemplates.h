#pragma once
// The templates the play field instantiates: the roles ("Skin/" + skin key) with their bags, the
// vacuums ("Vacuum/" + model key) with their trigger, nozzle point and near box, the bags, the
// vehicles, the wind effects, the flying sold trash, the pets, the generator models and the
// stand-in pickups; and the animator controllers and clips they use.
void RegisterFieldTemplates();
