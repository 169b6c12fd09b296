select ':x', "q""", $$ :y $$, E'\' :z', a::int from "T" t -- :c
 where b = :b /* :d */