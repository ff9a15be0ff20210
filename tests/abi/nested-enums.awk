# Records a nested enum as Class_Enum, so every enum of the record names its
# class: the class-decl elements that open (not the self-closing ones) are kept
# on a stack while their members are read.
BEGIN { FS = "'" }
/<class-decl name=/ && !/\/>$/ { classes[++depth] = $2 }
/<\/class-decl>/ { depth-- }
/<enum-decl name=/ && depth > 0 { sub("name='" $2 "'", "name='" classes[depth] "_" $2 "'") }
{ print }
