; Ein FORTH im Stil des fig-FORTH: jeder Kopf beginnt mit dem Namensfeld
; (Laengenbyte mit Bit 7, Name mit Bit 7 am letzten Zeichen), dahinter das
; Verkettungsfeld auf das vorige Namensfeld, dann das Codefeld. Primitive
; haben DEFW $+2, Doppelpunktwoerter DOCOL, Konstanten DOCON.
        ORG 6000h
        JP cold
        DEFB 0,9,'F',0Dh
cold:   LD SP,1780h
        LD HL,1700h
        LD (rpp),HL
        LD BC,boot
        JP next
; NEXT: BC zeigt auf die naechste Codefeldadresse
next:   LD A,(BC)
        INC BC
        LD L,A
        LD A,(BC)
        INC BC
        LD H,A
next1:  LD E,(HL)
        INC HL
        LD D,(HL)
        EX DE,HL
        JP (HL)
rpp:    DEFW 1700h
; die Primitiven enden mit JP next oder JP hpush
hpush:  PUSH HL
        JP next
docol:  LD HL,(rpp)
        DEC HL
        LD (HL),B
        DEC HL
        LD (HL),C
        LD (rpp),HL
        INC DE
        LD C,E
        LD B,D
        JP next
docon:  INC DE
        EX DE,HL
        LD E,(HL)
        INC HL
        LD D,(HL)
        PUSH DE
        JP next
n_lit:  DEFB 83h,"LI","T"+80h
        DEFW 0
lit:    DEFW $+2
        LD A,(BC)
        INC BC
        LD L,A
        LD A,(BC)
        INC BC
        LD H,A
        JP hpush
n_exit: DEFB 84h,"EXI","T"+80h
        DEFW n_lit
exit:   DEFW $+2
        LD HL,(rpp)
        LD C,(HL)
        INC HL
        LD B,(HL)
        INC HL
        LD (rpp),HL
        JP next
n_bran: DEFB 86h,"BRANC","H"+80h
        DEFW n_exit
branch: DEFW $+2
        LD H,B
        LD L,C
        LD E,(HL)
        INC HL
        LD D,(HL)
        DEC HL
        ADD HL,DE
        LD C,L
        LD B,H
        JP next
n_zbra: DEFB 87h,"0BRANC","H"+80h
        DEFW n_bran
zbran:  DEFW $+2
        POP HL
        LD A,L
        OR H
        JR Z,branch+2
        INC BC
        INC BC
        JP next
n_emit: DEFB 84h,"EMI","T"+80h
        DEFW n_zbra
emit:   DEFW $+2
        POP HL
        LD A,L
        RST 10h
        JP next
n_key:  DEFB 83h,"KE","Y"+80h
        DEFW n_emit
key:    DEFW $+2
        RST 08h
        LD L,A
        LD H,0
        JP hpush
n_dup:  DEFB 83h,"DU","P"+80h
        DEFW n_key
dup:    DEFW $+2
        POP HL
        PUSH HL
        JP hpush
n_drop: DEFB 84h,"DRO","P"+80h
        DEFW n_dup
drop:   DEFW $+2
        POP HL
        JP next
n_plus: DEFB 81h,"+"+80h
        DEFW n_drop
plus:   DEFW $+2
        POP DE
        POP HL
        ADD HL,DE
        JP hpush
n_minus:
        DEFB 81h,"-"+80h
        DEFW n_plus
minus:  DEFW $+2
        POP DE
        POP HL
        AND A
        SBC HL,DE
        JP hpush
n_fetch:
        DEFB 81h,"@"+80h
        DEFW n_minus
fetch:  DEFW $+2
        POP HL
        LD E,(HL)
        INC HL
        LD D,(HL)
        PUSH DE
        JP next
n_store:
        DEFB 81h,"!"+80h
        DEFW n_fetch
store:  DEFW $+2
        POP HL
        POP DE
        LD (HL),E
        INC HL
        LD (HL),D
        JP next
n_bl:   DEFB 82h,"B","L"+80h
        DEFW n_store
bl:     DEFW docon
        DEFW 20h
n_cr:   DEFB 82h,"C","R"+80h
        DEFW n_bl
cr:     DEFW docol
        DEFW lit,0Dh,emit,exit
n_space:
        DEFB 85h,"SPAC","E"+80h
        DEFW n_cr
space:  DEFW docol
        DEFW bl,emit,exit
n_echo: DEFB 84h,"ECH","O"+80h
        DEFW n_space
echo:   DEFW docol
echo1:  DEFW key,dup,lit,1Bh,minus,zbran,echo2-$
        DEFW emit,space,branch,echo1-$
echo2:  DEFW drop,cr,exit
latest: DEFW n_echo
boot:   DEFW echo,branch,boot-$
        END
